/*
 * Turns the command line into a plain value and, in a separate step, copies that value into the
 * program's parameters. Each argument is wrapped once and offered to the readers in a fixed order:
 * tools, switches, HTML, output paths and last the inputs, which take what no earlier reader
 * claimed. The parser adds to one result as it goes; the output file waits until the end, because
 * its place can depend on a folder named after it. Parsing changes no program parameters, so its
 * result counts only once ApplyRunParams has run.
 */
#include "app/shared/runparams.h"

#include "base/files.h"
#include "base/filesearch.h"
#include "base/paths.h"
#include "base/platformservices.h"
#include "base/strings.h"
#include "core/apppaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

// A function-local static is built on first use, so the list does not depend on the order in which
// other globals are initialised.
QStringList &runArguments()
{
    static QStringList arguments;
    return arguments;
}

// Blanks and control characters at either end go, as a command line pasted from elsewhere may carry.
QString trimmedArgument(const QString &argument)
{
    // Both loops test the bounds first, so an empty or all-blank argument ends with first equal to
    // last and gives an empty text. For a blank, "-silent" and a line feed (size 9), first becomes
    // 1 and last 8, which leaves 7 characters.
    qsizetype first = 0;
    qsizetype last = argument.size();
    while (first < last && argument.at(first).unicode() <= u' ')
        ++first;
    while (last > first && argument.at(last - 1).unicode() <= u' ')
        --last;
    return argument.sliced(first, last - first);
}

QString asciiUpper(QString text)
{
    // Shifts a..z one for one: 'q' (113) becomes 113 - 97 + 65 = 81, 'Q'. The text keeps its
    // length, and TRunArgument::valueAfter relies on that.
    for (QChar &ch : text)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - u'a' + u'A');
    return text;
}

// False for a path without information as well as for a folder, so callers need no separate test
// for existence.
bool isRegularFile(const QString &path)
{
    const std::optional<TPathInfo> info = PathInfo(path);
    return info && info->RegularFile;
}

bool isFolder(const QString &path)
{
    const std::optional<TPathInfo> info = PathInfo(path);
    return info && (info->Attr & faDirectory);
}

// The sentence for a named file that is not a regular file; what: "input", "profile", ...
QString notAFileProblem(const char *what, const QString &path)
{
    const char *sentence = PathInfo(path) ? "the %1 \"%2\" is not a file." : "the %1 \"%2\" does not exist.";
    // Both texts go in through one arg call, so a path that itself contains "%1" or "%2" is
    // inserted as it stands.
    return QString::fromLatin1(sentence).arg(QLatin1StringView(what), path);
}

// One argument being read: as given, its value text and key text.
class TRunArgument
{
public:
    explicit TRunArgument(const QString &argument)
        : m_given(argument),
          m_value(trimmedArgument(argument)),
          m_key(asciiUpper(m_value))
    {
    }

    [[nodiscard]] const QString &given() const { return m_given; }
    // The key has to be written in upper case, since a..z are already raised in m_key; the same
    // goes for the prefixes below.
    [[nodiscard]] bool is(const char *key) const { return m_key == QLatin1StringView(key); }
    [[nodiscard]] bool isAnyOf(std::initializer_list<const char *> keys) const
    {
        return std::any_of(keys.begin(), keys.end(), [this](const char *key) { return is(key); });
    }
    [[nodiscard]] bool hasPrefix(const char *prefix) const { return m_key.startsWith(QLatin1StringView(prefix)); }
    // The value after the prefix, without any double quote.
    [[nodiscard]] QString valueAfter(const char *prefix) const
    {
        // Measures the prefix on the key but cuts the value, which keeps its letter case:
        // -outdir="My Films" loses 8 characters and its quotes and gives My Films. Call it only
        // after hasPrefix with the same prefix, or the cut may lie beyond the end.
        return RemoveAll(m_value.sliced(qstrlen(prefix)), QStringLiteral("\""), false);
    }

private:
    // The order of these members matters: they are initialised in this order, and m_key is made
    // from m_value.
    QString m_given;
    QString m_value;
    QString m_key;
};

// Gathers the result over one pass: read() for each argument in command-line order, then result()
// after the last one.
class TRunParamsParser
{
public:
    TRunParamsParser(const QString &currentDir, const QString &profilesDir)
        : m_currentDir(currentDir),
          m_profilesDir(profilesDir)
    {
    }

    void read(const TRunArgument &argument)
    {
        // A recognised argument ends here. An unknown switch is not rejected: "-AUTOCONVRT" falls
        // through to readInput and is reported there when no such file exists.
        if (readTool(argument) || readSwitch(argument))
            return;
        // The HTML forms go on with the tests below, where they match nothing (and are no missing input).
        const bool html = readHtml(argument);
        if (argument.hasPrefix("-OUTDIR="))
            m_parsed.RunParams.OutDir = absolute(TrimDirName(argument.valueAfter("-OUTDIR=")));
        else if (argument.hasPrefix("-OUTFILE="))
            m_outFile = argument.valueAfter("-OUTFILE=");
        else
            readInput(argument.given(), !html);
    }

    // Decides where the output file goes, now that the last -OUTDIR= is known. With the folder
    // /out, "film.mkv" becomes /out/film.mkv, while "sub/film.mkv" holds a delimiter and is taken
    // against the current folder.
    [[nodiscard]] TParsedRunParams result()
    {
        TRunParams &run = m_parsed.RunParams;
        if (m_outFile.isEmpty())
            run.OutFile.clear();
        else if (!m_outFile.contains(PathDelim) && !run.OutDir.isEmpty())
            run.OutFile = QDir::cleanPath(JoinPath(run.OutDir, m_outFile));
        else
            run.OutFile = absolute(m_outFile);
        return m_parsed;
    }

private:
    // Only "/" begins an absolute path: Qt would take ":name" for one of its resources.
    [[nodiscard]] QString absolute(const QString &path) const
    {
        // Empty stays empty; joined to the current folder it would turn into that folder, and a
        // missing value would look like a real path. With /home/u as current folder, "../a.mkv"
        // becomes /home/a.mkv.
        if (path.isEmpty())
            return path;
        return QDir::cleanPath(path.startsWith(PathDelim) ? path : m_currentDir + PathDelim + path);
    }

    // True means the argument was a tool argument, not that the tool was found; otherwise a wrong
    // path would go on to be read as an input.
    bool readTool(const TRunArgument &argument)
    {
        if (argument.hasPrefix("-FFMPEG=")) {
            const QString ffmpeg = absolute(argument.valueAfter("-FFMPEG="));
            // A failed attempt leaves an earlier ffmpeg path in place. It is noted in
            // MissingFFmpeg, which a later ffmpeg that exists clears again, and in Problems, where
            // it stays.
            if (!setFFmpeg(ffmpeg)) {
                m_parsed.MissingFFmpeg = ffmpeg;
                m_parsed.Problems.append(notAFileProblem("ffmpeg", ffmpeg));
            }
            return true;
        }
        // Member pointers let one loop fill either field. Unlike ffmpeg, a file missing here adds
        // no entry to Problems.
        const struct
        {
            const char *prefix;
            QString TParsedRunParams::*field;
        } tools[] = {{"-FFPLAY=", &TParsedRunParams::FFplay}, {"-MEDIAINFO=", &TParsedRunParams::MediaInfoDll}};
        for (const auto &tool : tools) {
            if (argument.hasPrefix(tool.prefix)) {
                setWhenFile(m_parsed.*tool.field, absolute(argument.valueAfter(tool.prefix)));
                return true;
            }
        }
        if (!argument.hasPrefix("-TOOLS="))
            return false;
        const QString folder = absolute(TrimDirName(argument.valueAfter("-TOOLS=")));
        // A folder that is not there is passed over. Within one that is, each tool found replaces
        // an earlier value and each one not found leaves it: after -FFPLAY=/a/ffplay, a tools
        // folder without ffplay keeps /a/ffplay.
        if (!folder.isEmpty() && isFolder(folder)) {
            m_parsed.ToolsDir = folder;
            const QString ffmpegDir = JoinPath(folder, QStringLiteral("FFmpeg"));
            setFFmpeg(JoinPath(ffmpegDir, FFmpegFileName));
            setWhenFile(m_parsed.FFplay, JoinPath(ffmpegDir, FFplayFileName));
            setWhenFile(m_parsed.MediaInfoDll, JoinPath(JoinPath(folder, QStringLiteral("MediaInfo")), MediaInfoLibFileName));
        }
        return true;
    }

    // Writes the field only on success, so a path can be tried without losing what an earlier
    // argument set.
    static bool setWhenFile(QString &field, const QString &path)
    {
        if (path.isEmpty() || !isRegularFile(path))
            return false;
        field = path;
        return true;
    }

    // An ffmpeg that is there ends what an earlier missing one said.
    bool setFFmpeg(const QString &path)
    {
        if (!setWhenFile(m_parsed.FFmpeg, path))
            return false;
        m_parsed.MissingFFmpeg.clear();
        return true;
    }

    // Apart from -PROFILE=, switches are compared whole. "-SILENT=3" therefore matches nothing,
    // returns false and is later tried as an input name.
    bool readSwitch(const TRunArgument &argument)
    {
        TRunParams &run = m_parsed.RunParams;
        if (argument.is("-AUTOCONVERT"))
            run.bAutoConvert = true;
        else if (argument.is("-AUTOCLOSE"))
            run.bAutoClose = true;
        else if (argument.hasPrefix("-PROFILE="))
            readProfile(argument.valueAfter("-PROFILE="));
        else if (argument.isAnyOf({"-OVERWRITE=0", "-OVERWRITE=FALSE", "-OVERWRITE=RENAME"}))
            setOverwrite(opRename);
        else if (argument.isAnyOf({"-OVERWRITE=1", "-OVERWRITE=TRUE", "-OVERWRITE=OVERWRITE"}))
            setOverwrite(opOverwrite);
        else if (argument.isAnyOf({"-OVERWRITE=2", "-OVERWRITE=SKIP"}))
            setOverwrite(opSkip);
        else if (argument.isAnyOf({"-SILENT=0", "-SILENT=FALSE"}))
            run.Silent = 0;
        else if (argument.isAnyOf({"-SILENT", "-SILENT=1", "-SILENT=TRUE"}))
            run.Silent = 1;
        else if (argument.isAnyOf({"-SILENT=2", "-SILENT=NOERRORS"}))
            run.Silent = 2;
        else
            return false;
        return true;
    }

    void setOverwrite(TOverwriteParams rule)
    {
        // Records that a rule was given at all, which the value of Overwrite alone could not show.
        m_parsed.RunParams.bOverwriteParams = true;
        m_parsed.RunParams.Overwrite = rule;
    }

    void readProfile(QString name)
    {
        // Tested before the extension is added: "default" means the built-in settings,
        // "default.ini" a file of that name.
        if (asciiUpper(name) == QLatin1StringView("DEFAULT")) {
            m_parsed.Profiles.append(TRunProfile{true, {}});
            return;
        }
        // "web" becomes web.ini, "web.INI" stays as it is, and "web.txt" becomes web.txt.ini.
        if (asciiUpper(GetFileExt(name, false)) != QLatin1StringView(".INI"))
            name += QStringLiteral(".ini");
        QStringList candidates{absolute(name)};
        if (!name.contains(PathDelim))
            candidates << JoinPath(m_profilesDir, name);
        // Exact names are tried in both folders before letter case is ignored. Asked for "web", a
        // web.ini in the profiles folder thus wins over a Web.ini in the current one.
        for (const QString &candidate : std::as_const(candidates)) {
            if (isRegularFile(candidate)) {
                m_parsed.Profiles.append(TRunProfile{false, candidate});
                return;
            }
        }
        // A profile is named as it is shown ("-PROFILE=Web" for web.ini), whatever the letter case of its file.
        for (const QString &candidate : std::as_const(candidates)) {
            if (const QString match = sameNameInAnyCase(candidate); !match.isEmpty()) {
                m_parsed.Profiles.append(TRunProfile{false, match});
                return;
            }
        }
        // The entry is added even so, to keep its place in the order. The list holds at least one
        // candidate, so last() is valid; for a bare name it is the path in the profiles folder.
        m_parsed.Profiles.append(TRunProfile{false, candidates.last(), false});
    }

    // The regular file of the folder whose name equals fileName's ignoring letter case; the first
    // in sorted order when there are several, empty when there is none.
    static QString sameNameInAnyCase(const QString &fileName)
    {
        const QFileInfo info(fileName);
        const QDir folder = info.dir();
        // Hidden files have to be asked for, or a profile whose name begins with a dot would be
        // missed.
        QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        // Sorts by character code, upper case first: of WEB.ini and Web.ini, WEB.ini is taken.
        names.sort();
        for (const QString &name : std::as_const(names)) {
            const QString path = folder.filePath(name);
            // The System filter also lists sockets, pipes and devices, so a matching name must
            // still prove to be a regular file.
            if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0 && isRegularFile(path))
                return path;
        }
        return {};
    }

    // Without any of these forms SaveHtml keeps no value, which differs from an explicit false.
    bool readHtml(const TRunArgument &argument)
    {
        if (argument.isAnyOf({"-HTML", "-HTML=1", "-HTML=TRUE"}))
            m_parsed.SaveHtml = true;
        else if (argument.isAnyOf({"-HTML=0", "-HTML=FALSE"}))
            m_parsed.SaveHtml = false;
        else
            return false;
        return true;
    }

    void readInput(const QString &name, bool reportMissing)
    {
        const QString fileName = absolute(name);
        // An empty argument is dropped without a problem entry.
        if (fileName.isEmpty())
            return;
        const bool file = isRegularFile(fileName);
        if (!file && !isFolder(fileName)) {
            // A name that is not valid UTF-8 reaches the program as another text: the file list says so.
            if (!NonTextNamedEntries(fileName).isEmpty())
                m_parsed.Inputs.append(TRunInput{fileName, false, false});
            else if (reportMissing)
                m_parsed.Problems.append(notAFileProblem("input", fileName));
            return;
        }
        // Only a file can be a list; a folder called films.lst stays a folder input.
        const bool isList = file && asciiUpper(GetFileExt(fileName, false)) == QLatin1StringView(".LST");
        m_parsed.Inputs.append(TRunInput{fileName, isList, !file});
    }

    QString m_currentDir;
    QString m_profilesDir;
    QString m_outFile; // as given; placed once -OUTDIR= is known
    TParsedRunParams m_parsed;
};

} // namespace

QString RunParamKey(const QString &argument)
{
    // Built from the same two steps as the key in TRunArgument, so a test made with it agrees with
    // the parser.
    return asciiUpper(trimmedArgument(argument));
}

TParsedRunParams ParseRunParams(const QStringList &arguments, const QString &currentDir, const QString &profilesDir)
{
    TRunParamsParser parser(currentDir, profilesDir);
    for (const QString &argument : arguments)
        parser.read(TRunArgument(argument));
    return parser.result();
}

void ReportRunParamProblem(const QString &problem)
{
    // The text is passed as an argument and not as the format, so a per cent sign in a path prints
    // as itself. The converted bytes live until the call has ended.
    std::fprintf(stderr, "Kavrin: %s\n", problem.toLocal8Bit().constData());
}

void ReportRunParamProblems(const TParsedRunParams &parsed)
{
    for (const QString &problem : parsed.Problems)
        ReportRunParamProblem(problem);
}

// Inputs, profiles, problems and SaveHtml are not handled here; they remain in parsed for the
// caller.
void ApplyRunParams(const TParsedRunParams &parsed, TAppParams &appParams)
{
    const auto applyPath = [](QString &field, const QString &value) {
        if (!value.isEmpty())
            field = value;
    };
    applyPath(appParams.ffmpeg, parsed.FFmpeg);
    applyPath(appParams.ffplay, parsed.FFplay);
    applyPath(appParams.MediaInfoDll, parsed.MediaInfoDll);
    applyPath(appParams.ToolsDir, parsed.ToolsDir);
    // The assignment below replaces the whole structure, so this one setting is carried across it.
    const bool saveHtml = appParams.RunParams.bSaveHtml;
    appParams.RunParams = parsed.RunParams;
    appParams.RunParams.bSaveHtml = saveHtml;
}

const QStringList &ProgramRunArguments()
{
    return runArguments();
}

void SetProgramRunArguments(const QStringList &arguments)
{
    runArguments() = arguments;
}

bool RunShowsErrors(const TRunParams &run)
{
    // With a display, errors are hidden only when both conditions hold: -SILENT=2 without
    // -AUTOCONVERT still shows them.
    return !PlatformServices::hasDisplay() || !(run.bAutoConvert && run.Silent >= 2);
}
