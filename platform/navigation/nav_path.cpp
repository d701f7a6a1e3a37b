#include "platform/navigation/nav_path.h"

#include <glm/geometric.hpp>

namespace hs {

const char* toString(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete:
            return "complete";
        case NavPathStatus::Partial:
            return "partial";
        case NavPathStatus::Invalid:
            return "invalid";
    }
    return "?";
}

float NavPath::length() const {
    float sum = 0.0f;
    for (size_t i = 1; i < corners_.size(); ++i) sum += glm::distance(corners_[i - 1], corners_[i]);
    return sum;
}

}  // namespace hs
