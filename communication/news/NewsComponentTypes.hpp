#pragma once
// Registers the news window's components with the template loader.
class NewsComponentTypes {
public:
    static void Register();
};
