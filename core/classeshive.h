#pragma once
// The settings store's classes hive handed to the control runtime, which registers and finds the control
// libraries there. Every control library links the settings store and installs it while it is loaded; a
// program and a test main install it at start.
namespace vantrel {

void installSettingsClassesHive();

} // namespace vantrel
