#pragma once
// What moves the daily quests: the game's class-wide events, listened to for the whole run of the
// app. A run counts once, when its results are reached: a song played to its end, its perfect
// landings, its stars, and whether it was played in endless mode. Choosing a ball in either shop
// and claiming a daily gift count at once.
#include "level/RunStats.h"

namespace Tonvale::DailyQuestEvents {

// Subscribes once; later calls do nothing.
void Install();
// A run's statistics as the run controller reports them (every change of the run). A finished
// run is only noted here (it is raised inside frames of play, which allocate nothing) and counted
// by CountPendingRun at the end of the frame.
void OnRunStats(const RunStats& stats);
void CountPendingRun();
// Test use: the next finished report counts as a new run's.
void ForgetRun();

}  // namespace Tonvale::DailyQuestEvents
