#include "core/texts.h"

namespace {
TextLookup &currentLookup()
{
    static TextLookup lookup;
    return lookup;
}
} // namespace

TextLookup setTextLookup(TextLookup lookup)
{
    TextLookup previous = std::move(currentLookup());
    currentLookup() = std::move(lookup);
    return previous;
}

QString GetText(int id)
{
    if (const TextLookup &lookup = currentLookup())
        return lookup(id);
    return QStringLiteral("<%1>").arg(id);
}
