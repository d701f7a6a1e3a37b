// The bare-Detour baselines' crowd bookkeeping, so that they spare the crowd the very work the
// engine's crowd spares it (platform/navigation/nav_crowd_steering.h): each step's flags trimmed
// to what the agent needs, and agents at rest sitting out while no moving agent is within reach.
#pragma once

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <array>

#include "platform/navigation/nav_crowd_steering.h"

namespace hs::bench {

template <size_t N>
struct RawCrowdSparing {
    struct Agent {
        int index = -1;
        bool resting = false;
        bool parked = false;
        float before[3]{};
    };
    std::array<Agent, N> agents{};
    unsigned char flags = 0;  // the step flags the agents are set up with

    bool moverNear(dtCrowd& crowd, const dtCrowdAgent& ag) const {
        for (const Agent& o : agents)
            if (!o.resting && nav_detail::withinReach(ag, *crowd.getAgent(o.index))) return true;
        return false;
    }

    /// Before the agent is given a new target: it takes its steps again.
    void wake(dtCrowd& crowd, size_t i) {
        Agent& a = agents[i];
        a.resting = false;
        if (!a.parked) return;
        a.parked = false;
        nav_detail::comeBack(*crowd.getEditableAgent(a.index));
    }

    void beforeStep(dtCrowd& crowd) {
        for (size_t i = 0; i < N; ++i) {
            dtCrowdAgent* ag = crowd.getEditableAgent(agents[i].index);
            if (agents[i].parked) {
                if (!moverNear(crowd, *ag)) continue;
                wake(crowd, i);
            }
            ag->params.updateFlags = nav_detail::stepFlags(*ag, flags);
        }
    }

    void afterStep(dtCrowd& crowd) {
        for (Agent& a : agents) {
            if (a.parked) continue;
            const dtCrowdAgent* ag = crowd.getAgent(a.index);
            a.resting = nav_detail::atRest(*ag, a.before);
            dtVcopy(a.before, ag->npos);
        }
        for (Agent& a : agents) {
            if (!a.resting || a.parked) continue;
            dtCrowdAgent* ag = crowd.getEditableAgent(a.index);
            if (moverNear(crowd, *ag)) continue;
            a.parked = true;
            nav_detail::sitOut(*ag);
        }
    }
};

}  // namespace hs::bench
