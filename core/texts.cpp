#include "core/texts.h"

#include "core/dbaccess.h"
#include "core/globals.h"
#include "core/translation.h"

namespace {
TextLookup &currentLookup()
{
    static TextLookup lookup;
    return lookup;
}

QString placeholder(int id) { return QStringLiteral("<%1>").arg(id); }
} // namespace

TextLookup setTextLookup(TextLookup lookup)
{
    TextLookup previous = std::move(currentLookup());
    currentLookup() = std::move(lookup);
    return previous;
}

// A lookup installed by a test wins; otherwise the open catalogue answers, in the current language. A
// number without a row, or no catalogue at all, shows as the number in angle brackets, never as a failure.
QString GetText(int id)
{
    if (const TextLookup &lookup = currentLookup())
        return lookup(id);
    if (gDB.is_initialized()) {
        try {
            if (const auto text = CatalogueText(gDB, id, gLanguage))
                return *text;
        } catch (const vantrel::dao::Error &) {
            // a catalogue without the table Texte: fall through to the placeholder
        }
    }
    return placeholder(id);
}
