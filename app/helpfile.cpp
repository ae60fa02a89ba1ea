/*
 * Joins the program folder and the help file name for gLanguage, so set gLanguage first.
 */
#include "app/helpfile.h"

#include "core/formsupport.h"
#include "core/globals.h"
#include "platform/help.h"

namespace vantrel::forms {

void setHelpFileForLanguage() { platform::setHelpFile(programFolder() + platform::helpFileName(gLanguage)); }

} // namespace vantrel::forms
