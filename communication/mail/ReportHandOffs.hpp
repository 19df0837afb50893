#pragma once
// Where a report leads on to screens of the maps: the attack set-up, the scouting popup and an object's
// actions. The application installs the maps' requests; without them the report logs and stays.
#include <cstdint>
#include <functional>

namespace MailAndReports {

class ReportHandOffs {
public:
    struct Requests {
        std::function<void(std::int64_t objectId)> getAttackFeatureInfo;
        std::function<void(std::int64_t objectId)> getScoutFeatureInfo;
        std::function<void(std::int64_t objectId)> getProvinceObjectActions;
    };
    static void Install(Requests requests) { requests_() = std::move(requests); }

    static void OpenAttack(std::int64_t objectId) { Run(requests_().getAttackFeatureInfo, objectId, "attack"); }
    static void OpenScouting(std::int64_t objectId) { Run(requests_().getScoutFeatureInfo, objectId, "scouting"); }
    static void OpenObjectActions(std::int64_t objectId) {
        Run(requests_().getProvinceObjectActions, objectId, "object actions");
    }

private:
    static Requests& requests_() {
        static Requests requests;
        return requests;
    }
    static void Run(const std::function<void(std::int64_t)>& request, std::int64_t objectId, const char* what);
};

}  // namespace MailAndReports
