/*
 * Registers both text wrappers with the component registry, each under a string equal to its class
 * name.
 */
#include "framework/text/TextComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/text/RichTextWrapper.hpp"
#include "framework/text/TextWrapper.hpp"

void TextComponentTypes::Register() {
    engine::ComponentRegistry::Register<TextWrapper>("TextWrapper");
    engine::ComponentRegistry::Register<RichTextWrapper>("RichTextWrapper");
}
