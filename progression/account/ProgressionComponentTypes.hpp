#pragma once
// Registers the bonus, quest, ranking, VIP, level-up, rate-the-app and settings windows' components with the
// template loader,.
class ProgressionComponentTypes {
public:
    static void Register();
};
