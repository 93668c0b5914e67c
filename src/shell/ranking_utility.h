#pragma once
// Player sign-in, leaderboards and achievements over the platform's social service. Nothing in
// play calls it yet; it is here for a ranking to come. A call without a completion gets the default
// one, which writes the outcome to the log ("Rankings: signed in" / "Rankings: sign-in failed" and the like).
#include <cstdint>
#include <functional>
#include <string_view>

namespace kuroha {

class RankingUtility {
public:
    using CallBack = std::function<void(bool)>;

    static void Auth(CallBack callBack = {});
    static void ShowLeaderboardUI();
    static void ReportScore(std::string_view leaderboardID, int64_t score, CallBack callBack = {});
    static void ShowAchievementsUI();
    static void ReportProgress(std::string_view achievementKey, float percent, CallBack callBack = {});
};

}  // namespace kuroha
