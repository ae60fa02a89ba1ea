#pragma once

namespace vantrel::forms {

// Sets the application's help file for gLanguage: at start, and when the options change the language.
void setHelpFileForLanguage();

} // namespace vantrel::forms
