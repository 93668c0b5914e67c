/*
 * Forwards sign-in, score and achievement calls to the platform's services and keeps no state of
 * its own. Calls that report an outcome pass their completion through OrLog first, so the service
 * is handed a callable function whether or not the caller gave one; the two calls that open a
 * screen have no outcome to report.
 */
#include "shell/ranking_utility.h"

#include <string>

#include "platform/log.h"
#include "platform/services.h"

namespace kuroha {
namespace {

// The completion to hand on: the caller's, or one that logs the outcome.
RankingUtility::CallBack OrLog(RankingUtility::CallBack callBack, const char* success, const char* failure) {
    if (callBack) return callBack;
    // The two messages are captured as pointers, not copied, so they must outlive the completion,
    // which may run after this call has returned. The string literals passed below last for the
    // whole program.
    return [success, failure](bool ok) { engine::Log::Info(ok ? success : failure); };
}

}  // namespace

void RankingUtility::Auth(CallBack callBack) {
    engine::Services::Get().AuthenticatePlayer(OrLog(std::move(callBack), "Rankings: signed in", "Rankings: sign-in failed"));
}

void RankingUtility::ShowLeaderboardUI() { engine::Services::Get().ShowLeaderboards(); }

void RankingUtility::ReportScore(std::string_view leaderboardID, int64_t score, CallBack callBack) {
    engine::Services::Get().ReportScore(leaderboardID, score, OrLog(std::move(callBack), "Rankings: score sent", "Rankings: the score could not be sent"));
}

void RankingUtility::ShowAchievementsUI() { engine::Services::Get().ShowAchievements(); }

void RankingUtility::ReportProgress(std::string_view achievementKey, float percent, CallBack callBack) {
    engine::Services::Get().ReportAchievementProgress(achievementKey, percent,
                                                      OrLog(std::move(callBack), "Rankings: progress sent", "Rankings: the progress could not be sent"));
}

}  // namespace kuroha
