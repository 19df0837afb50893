#pragma once
// Makes the text components known to the template loader.
struct TextComponentTypes {
    static void Register();
};
