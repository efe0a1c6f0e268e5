// Build tool: packs each skin style sheet into the program's compressed, scrambled container.
// Usage: kavrin_skinpacker <output folder> <skin.qss>...; each output is named for its input
// without the extension ("SKMN.qss" becomes "SKMN").
#include "base/resourcecontainerwriter.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: kavrin_skinpacker <output folder> <skin.qss>...\n", stderr);
        return 2;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    TSzlWriteOptions options;
    options.scrambled = true;
    for (int i = 2; i < argc; ++i) {
        const QString inputName = QString::fromLocal8Bit(argv[i]);
        QFile input(inputName);
        QFile output(outputDir + QLatin1Char('/') + QFileInfo(inputName).completeBaseName());
        if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly)
            || output.write(SzlCompress(input.readAll(), options)) < 0) {
            std::fprintf(stderr, "kavrin_skinpacker: cannot pack %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
