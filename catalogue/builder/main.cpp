// vantrel-mkcatalogue --schema <dir> --rows <dir> --output <file>
// Builds the catalogue database from its text sources; any error names the file and line and fails.
#include "catalogue/builder/catalogue_builder.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString schema, rows, output;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--schema"))
            schema = args[i + 1];
        else if (args[i] == QLatin1String("--rows"))
            rows = args[i + 1];
        else if (args[i] == QLatin1String("--output"))
            output = args[i + 1];
    }
    if (schema.isEmpty() || rows.isEmpty() || output.isEmpty()) {
        std::fprintf(stderr, "usage: vantrel-mkcatalogue --schema <dir> --rows <dir> --output <file>\n");
        return 2;
    }
    QString error;
    if (!vantrel::catalogue::buildCatalogue(schema, rows, output, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
