#pragma once
// Hands the platform layers what they take from the core: the settings store's classes hive for the control
// runtime and the catalogue's texts for the platform's own messages. The start procedure and every test main
// call it once.
namespace vantrel {

void installPlatformServices();

} // namespace vantrel
