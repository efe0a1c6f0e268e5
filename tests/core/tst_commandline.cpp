/*
 * Checks how a parameter line is split into an argument list and how such a list is turned back
 * into text. SplitParams goes from text to arguments, removing quotes and backslashes much as a
 * shell does but expanding nothing, and throws EConvertError when a quote is left open. PosixQuote
 * and PosixQuoteArgs give text for a shell, while DisplayArgs and DisplayCommandLine give text in
 * which $x stays bare. The tables pin exact results for one direction at a time; the last test
 * then sends lists through both forms and back, and runs the shell form through /bin/sh.
 */
#include "base/exceptions.h"
#include "core/commandline.h"

#include <QProcess>
#include <QTest>

// The parameter splitter and the display and shell forms of an argument list.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void splitsLikeAShellWithoutExpansion_data();
    void splitsLikeAShellWithoutExpansion();
    void unclosedQuoteIsAnError_data();
    void unclosedQuoteIsAnError();
    void posixQuote_data();
    void posixQuote();
    void displayForm_data();
    void displayForm();
    void bothFormsSplitBackAndTheShellAgrees_data();
    void bothFormsSplitBackAndTheShellAgrees();
};

void TestCommandLine::splitsLikeAShellWithoutExpansion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << "-y -i in.avi" << QStringList{"-y", "-i", "in.avi"};
    QTest::newRow("blanks, tabs, line breaks") << "  a \t b\r\nc  " << QStringList{"a", "b", "c"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << "   " << QStringList{};
    QTest::newRow("double-quoted name with blanks") << R"(-i "my file.avi")" << QStringList{"-i", "my file.avi"};
    QTest::newRow("single-quoted") << "'a  b'" << QStringList{"a  b"};
    QTest::newRow("parts of one word") << R"(a"b c"'d e'f)" << QStringList{"ab cd ef"};
    // Quotes make a word even with nothing between them, so this gives two empty arguments where
    // blanks alone give none.
    QTest::newRow("empty quotes") << R"("" '')" << QStringList{"", ""};
    QTest::newRow("backslash blank") << R"(a\ b)" << QStringList{"a b"};
    QTest::newRow("escaped quotes in double quotes") << R"("say \"hi\"")" << QStringList{R"(say "hi")"};
    QTest::newRow("other backslashes kept in double quotes") << R"("a\b\\c")" << QStringList{R"(a\b\c)"};
    // The backslash does not escape the second quote: 'a\' is closed there, and the b outside
    // joins the same word.
    QTest::newRow("backslash literal in single quotes") << R"('a\'b)" << QStringList{R"(a\b)"};
    QTest::newRow("quote of the other kind") << R"("it's" '"x"')" << QStringList{"it's", R"("x")"};
    QTest::newRow("dollar stays") << R"($HOME "$HOME" '$HOME' ${x})"
                                  << QStringList{"$HOME", "$HOME", "$HOME", "${x}"};
    QTest::newRow("escaped dollar in double quotes") << R"("\$x")" << QStringList{"$x"};
    QTest::newRow("backticks and command substitution stay") << R"x(`id` "$(id)")x"
                                                             << QStringList{"`id`", "$(id)"};
    QTest::newRow("tilde and globs stay") << "~ ~/x *.avi [ab]?" << QStringList{"~", "~/x", "*.avi", "[ab]?"};
    QTest::newRow("operators are characters") << "100% a&b x;y a|b & > out"
                                              << QStringList{"100%", "a&b", "x;y", "a|b", "&", ">", "out"};
    QTest::newRow("no comments") << "#1 a#b" << QStringList{"#1", "a#b"};
    QTest::newRow("non-ASCII letters") << R"(-metadata "title=Ünïcödé 日本")"
                                       << QStringList{"-metadata", "title=Ünïcödé 日本"};
    QTest::newRow("line continuation") << "a\\\nb" << QStringList{"ab"};
    // Backslash and line break vanish together; the blanks around them still separate words, so -r
    // starts a new argument.
    QTest::newRow("continued line, then blanks") << "-vf scale=640:-2 \\\n    -r 25"
                                                 << QStringList{"-vf", "scale=640:-2", "-r", "25"};
    QTest::newRow("continuation at the end") << "a \\\n" << QStringList{"a"};
    QTest::newRow("continuation alone") << "\\\n" << QStringList{};
    QTest::newRow("continuation inside double quotes") << "\"a\\\nb\" c" << QStringList{"ab", "c"};
    // With nothing after it to escape, the backslash is kept as a character and is no error.
    QTest::newRow("trailing backslash") << R"(a\)" << QStringList{R"(a\)"};
}

void TestCommandLine::splitsLikeAShellWithoutExpansion()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(SplitParams(text), arguments);
}

void TestCommandLine::unclosedQuoteIsAnError_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("double") << R"(-i "abc)";
    QTest::newRow("single") << "-i 'abc";
    // The \" counts as a quote character inside the text, so the opening quote is never closed.
    QTest::newRow("escaped closing quote") << R"("abc\")";
}

void TestCommandLine::unclosedQuoteIsAnError()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(EConvertError, (void)SplitParams(text));
}

void TestCommandLine::posixQuote_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("option") << "-y" << "-y";
    QTest::newRow("path") << "/usr/bin/ffmpeg" << "/usr/bin/ffmpeg";
    QTest::newRow("safe punctuation") << "a_b@c%d+e=f:g,h.i/j-k" << "a_b@c%d+e=f:g,h.i/j-k";
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("blank") << "a b" << "'a b'";
    // Nothing can be escaped inside single quotes, so the quoting closes after it, adds \' outside
    // and opens again for s.
    QTest::newRow("single quote") << "it's" << R"('it'\''s')";
    QTest::newRow("dollar") << "$HOME" << "'$HOME'";
    QTest::newRow("tilde") << "~" << "'~'";
    // Left bare, a # at the start of a word would make the shell drop the rest of the line as a
    // comment.
    QTest::newRow("hash") << "#x" << "'#x'";
    QTest::newRow("non-ASCII") << "é" << "'é'";
}

void TestCommandLine::posixQuote()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(PosixQuote(argument), quoted);
}

void TestCommandLine::displayForm_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion") << QStringList{"-y", "-i", "/v/in put.avi", "-f", "ogv", "/out/x.ogv"}
                                << R"(-y -i "/v/in put.avi" -f ogv "/out/x.ogv")";
    QTest::newRow("input placeholder") << QStringList{"-i", "<input_file>"} << R"(-i "<input_file>")";
    QTest::newRow("standard input stays bare") << QStringList{"-i", "-"} << "-i -";
    QTest::newRow("blank in an option value") << QStringList{"-metadata", "title=a b"}
                                              << R"(-metadata "title=a b")";
    // Here it's gets quotes though it holds no blank: a bare ' would open a quote when the text is
    // split again.
    QTest::newRow("quotes and backslashes escaped") << QStringList{R"(say "x")", R"(a\b)", "it's"}
                                                    << R"("say \"x\"" "a\\b" "it's")";
    QTest::newRow("empty") << QStringList{""} << R"("")";
    QTest::newRow("shell characters stay bare") << QStringList{"100%", "a&b", "$x"} << "100% a&b $x";
    QTest::newRow("none") << QStringList{} << "";
}

void TestCommandLine::displayForm()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QCOMPARE(DisplayArgs(arguments), shown);
    const QString exe = QStringLiteral("/usr/bin/ffmpeg");
    // The program is quoted even without blanks in its path, and with no arguments no blank may
    // trail after it.
    QCOMPARE(DisplayCommandLine(exe, arguments),
             arguments.isEmpty() ? QStringLiteral("\"/usr/bin/ffmpeg\"") : "\"/usr/bin/ffmpeg\" " + shown);
}

void TestCommandLine::bothFormsSplitBackAndTheShellAgrees_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("names with blanks") << QStringList{"-i", "/tmp/my video.avi", "out file.ogv"};
    QTest::newRow("quotes") << QStringList{"it's", R"(say "hi")", R"('"')", "'"};
    // In the last argument the backslash must be doubled for display: "\$x" would split back to $x
    // and lose it.
    QTest::newRow("dollar and backticks") << QStringList{"$HOME", "`id`", "$(id)", R"(\$x)"};
    QTest::newRow("percent, ampersand, semicolon") << QStringList{"100%", "a&b", "x;y", "&", ";"};
    QTest::newRow("tilde, globs, hash") << QStringList{"~", "~/x", "*", "#c"};
    QTest::newRow("backslashes") << QStringList{R"(a\b)", "\\", R"(\\)"};
    QTest::newRow("empty arguments") << QStringList{"", "a", ""};
    QTest::newRow("non-ASCII letters") << QStringList{"Ünïcödé", "日本語 名前.mkv"};
    // The line break has to end up inside quotes in both forms, since a bare one separates words.
    QTest::newRow("line break") << QStringList{"two\nlines"};
}

// The shell form is checked against a real shell: printf shows each word it received.
void TestCommandLine::bothFormsSplitBackAndTheShellAgrees()
{
    QFETCH(QStringList, arguments);
    // Only this form goes on to the shell below; the display form leaves $x bare, which a shell
    // would expand.
    QCOMPARE(SplitParams(PosixQuoteArgs(arguments)), arguments);
    QCOMPARE(SplitParams(DisplayArgs(arguments)), arguments);

    // printf repeats its format for each word, so the arguments "", a, "" print [][a][] and a
    // wrongly split or lost word shows. With no words it would still print [] once, so an empty
    // list cannot be a row here.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), "printf '[%s]' " + PosixQuoteArgs(arguments)});
    QVERIFY(shell.waitForFinished());
    QString expected;
    for (const QString &argument : arguments)
        expected += u'[' + argument + u']';
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), expected);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
