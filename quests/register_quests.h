#pragma once
namespace hs {
/// The quest classes: the program, its timers, each quest's play and the waypoint marker.
void registerQuestClasses();
}  // namespace hs
