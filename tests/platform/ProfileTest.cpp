/*
 * Checks reading and writing of INI files by comparing returned values and the exact bytes left on
 * disk. Most tests write a file under the fixture's temporary drives, address it by a Windows path
 * and read back what was written. The byte comparisons pin down line ends, encoding and untouched
 * lines, while the read-backs show that reader and writer agree on the encoding. Writes that
 * cannot succeed must return false and leave the existing file as it was.
 */
#include "DriveFixture.h"
#include "common/FullFolder.h"
#include "platform/Profile.h"

#include <QFile>
#include <QRandomGenerator>

using namespace pel;
using pel::test::FullFolder;

namespace {

class Profile : public pel::test::DriveFixture {
protected:
    // A file that cannot be opened gives a marker instead of empty bytes, so a missing file is not
    // mistaken for an empty one.
    QByteArray contents(const QString& relative) const
    {
        QFile f(host(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// An edition file as the installer wrote it: Windows-1252, CRLF, a comment, a key before any
// section, a doubled section and a doubled key.
const QByteArray kEditionFile =
    "; written by the installer\r\n"
    "orphan=before any section\r\n"
    "[InstalacaoVersao5]\r\n"
    "DriveCD=E:\\\r\n"
    "  Localc =  C:\\Kelu\\  \r\n"
    "IdiomaInst=POR\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Half=\"open\r\n"
    "Idioma=Fran\xe7" "ais\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "Empty=\r\n"
    "\r\n"
    "[instalacaoversao5]\r\n"
    "Other=in the second copy\r\n"
    "[Outra]\r\n"
    "DriveCD=X:\r\n";

TEST_F(Profile, ReadsWithTheOldSemantics)
{
    // Written in lower case and read as KELU.INI below, so each lookup also depends on the path
    // being matched without regard to case.
    tmp.write("c/WINDOWS/SYSTEM/kelu.ini", kEditionFile);
    struct Case {
        const char* section;
        const char* key;
        const char* defaultValue;
        int bufferSize;
        QString expected;
    };
    const Case cases[] = {
        {"InstalacaoVersao5", "DriveCD", "", 10, "E:\\"},
        {"INSTALACAOVERSAO5", "drivecd", "", 10, "E:\\"},
        {"InstalacaoVersao5", "DriveCD", "", 3, "E:"},          // cut to bufferSize-1
        {"InstalacaoVersao5", "DriveCD", "", 1, ""},
        {"InstalacaoVersao5", "DriveCD", "", 0, ""},
        {"InstalacaoVersao5", "Localc", "", 255, "C:\\Kelu\\"},  // trimmed, trailing backslash kept
        {"InstalacaoVersao5", "Quoted", "", 255, "  spaced  "},
        {"InstalacaoVersao5", "Half", "", 255, "\"open"},
        {"InstalacaoVersao5", "Idioma", "", 255, QString::fromUtf8("Français")},
        {"InstalacaoVersao5", "dup", "", 255, "first"},         // first match wins
        {"InstalacaoVersao5", "Empty", "dflt", 255, ""},         // present but empty: not the default
        {"InstalacaoVersao5", "Other", "dflt", 255, "dflt"},     // only the first section counts
        {"InstalacaoVersao5", "Missing", "dflt", 255, "dflt"},
        {"InstalacaoVersao5", "Missing", "dflt  ", 255, "dflt"}, // the default loses trailing blanks
        {"InstalacaoVersao5", "Missing", "ABCDEF", 4, "ABC"},
        {"NoSection", "DriveCD", "dflt", 255, "dflt"},
        {"", "orphan", "dflt", 255, "dflt"},                     // keys before any section are not read
        {"Outra", "DriveCD", "", 255, "X:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " buffer " + std::to_string(c.bufferSize));
        EXPECT_EQ(readProfileString(c.section, c.key, c.defaultValue, c.bufferSize,
                                    "C:\\WINDOWS\\SYSTEM\\KELU.INI"),
                  c.expected);
    }
}

TEST_F(Profile, FilesThatGiveTheDefault)
{
    tmp.write("c/empty.ini", "");
    QByteArray noise(4096, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(1234);
    for (char& b : noise)
        b = char(random.bounded(256));
    tmp.write("c/noise.ini", noise);
    // An unmapped drive and a malformed path count here as a missing file does: the default comes
    // back and no error reaches the caller.
    for (const char* file : {"C:\\empty.ini", "C:\\noise.ini", "C:\\missing.ini", "C:\\NOPE\\x.ini",
                             "Q:\\x.ini", ":x.ini"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(readProfileString("Section", "NoSuchKey", "dflt", 255, file), "dflt");
    }
}

TEST_F(Profile, ReadsUtf8AndWindows1252Alike)
{
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and the "a" of "ais" is one.
    tmp.write("c/utf8.ini", "[S]\nIdioma=Fran\xc3\xa7" "ais\n");
    // The byte order mark stands before the bracket; if it were kept as text, the first line would
    // not be seen as the section [S].
    tmp.write("c/utf8bom.ini", "\xef\xbb\xbf[S]\nIdioma=Fran\xc3\xa7" "ais\n");
    // Byte E7 followed by "a" is not valid UTF-8, so the file has to be read as Windows-1252,
    // where 80 is the euro sign.
    tmp.write("c/ansi.ini", "[S]\nIdioma=Fran\xe7" "ais \x80\n");
    EXPECT_EQ(readProfileString("S", "Idioma", "", 255, "C:\\utf8.ini"), QString::fromUtf8("Français"));
    EXPECT_EQ(readProfileString("s", "Idioma", "", 255, "C:\\utf8bom.ini"), QString::fromUtf8("Français"));
    EXPECT_EQ(readProfileString("S", "Idioma", "", 255, "C:\\ansi.ini"), QString::fromUtf8("Français €"));
}

TEST_F(Profile, BareFileNameMeansTheWindowsFolder)
{
    tmp.write("c/WINDOWS/KELUPri2.ini", "[HP LaserJet]\r\nMultX=1.02\r\n");
    EXPECT_EQ(readProfileString("HP LaserJet", "MultX", "1", 255, "kelupri2.ini"), "1.02");
    // The bare name must lead the writer to the same file as the reader; the new key then follows
    // MultX there.
    ASSERT_TRUE(writeProfileString("HP LaserJet", "MultY", "0.98", "KELUPri2.ini"));
    EXPECT_EQ(contents("c/WINDOWS/KELUPri2.ini"), "[HP LaserJet]\r\nMultX=1.02\r\nMultY=0.98\r\n");
}

TEST_F(Profile, WritesOnlyTheLineOfTheKey)
{
    // The comment, the blank line and the padded key are there to show up any rewriting of lines
    // other than the key's own.
    const QByteArray base = "; keep me\r\n[A]\r\nk=1\r\n  x = 2 \r\n\r\n[B]\r\nk=3\r\n";
    struct Case {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    };
    // A changed line keeps the file's spelling of the key but loses the blanks around it: X with
    // an empty value turns "  x = 2 " into "x=". A new key goes before the blank line that ends
    // its section. Line ends follow the file, and CRLF is used where it has none yet. Pure ASCII
    // bytes fit both encodings, and Windows-1252 is then chosen if the value fits it.
    const Case cases[] = {
        {"change a key", base, "a", "K", "9", "; keep me\r\n[A]\r\nk=9\r\n  x = 2 \r\n\r\n[B]\r\nk=3\r\n"},
        {"change the second key", base, "A", "X", "", "; keep me\r\n[A]\r\nk=1\r\nx=\r\n\r\n[B]\r\nk=3\r\n"},
        {"add a key to its section", base, "A", "new", "v",
         "; keep me\r\n[A]\r\nk=1\r\n  x = 2 \r\nnew=v\r\n\r\n[B]\r\nk=3\r\n"},
        {"add a key to the last section", base, "b", "new", "v", base + "new=v\r\n"},
        {"add a section", base, "C", "k", "v", base + "[C]\r\nk=v\r\n"},
        {"LF and no last line end", "[A]\nk=1", "A", "z", "2", "[A]\nk=1\nz=2\n"},
        {"section without a last line end", "[A]", "A", "z", "2", "[A]\r\nz=2\r\n"},
        {"new section after a last line without end", "[A]\nk=1", "B", "z", "2", "[A]\nk=1\n[B]\nz=2\n"},
        {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"keys before any section stay apart", "k=0\r\n", "S", "k", "v", "k=0\r\n[S]\r\nk=v\r\n"},
        {"Windows-1252 stays Windows-1252", "[S]\r\nk=Fran\xe7" "ais\r\n", "S", "k", "Espa\xc3\xb1ol",
         "[S]\r\nk=Espa\xf1ol\r\n"},
        {"UTF-8 stays UTF-8", "[S]\nk=Fran\xc3\xa7" "ais\n", "S", "k", "Espa\xc3\xb1ol", "[S]\nk=Espa\xc3\xb1ol\n"},
        {"an ASCII file is written as the old call did", "[S]\nk=POR\n", "S", "k", "Espa\xc3\xb1ol",
         "[S]\nk=Espa\xf1ol\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is w.ini but is addressed as W.INI: a writer that created a second file instead
        // of finding this one would leave these bytes unchanged and fail the comparison.
        tmp.write("c/w.ini", c.before);
        ASSERT_TRUE(writeProfileString(c.section, c.key, QString::fromUtf8(c.value), "C:\\W.INI"));
        EXPECT_EQ(contents("c/w.ini"), c.after);
        EXPECT_EQ(readProfileString(c.section, c.key, "dflt", 255, "C:\\W.INI"), QString::fromUtf8(c.value));
    }
}

TEST_F(Profile, TextBeyondWindows1252IsWrittenSoThatItReadsBackOrRefused)
{
    const QString greek = QString::fromUtf8("\xce\x93\xce\xbb\xcf\x8e\xcf\x83\xcf\x83\xce\xb1"); // not in the code page
    // The text is U+00C3 U+00A9. As code page bytes it would be C3 A9, which reads back as the
    // single letter é, so it has to be stored as C3 83 C2 A9.
    const QString mojibake = QString::fromUtf8("\xc3\x83\xc2\xa9"); // its code page bytes spell UTF-8
    struct Case {
        const char* name;
        QByteArray before;
        QString value;
        QByteArray after; // empty: refused, the file unchanged
    };
    // In the last case the lone E7 on the line of x keeps the file from being valid UTF-8. Greek
    // bytes added to it would read back as Windows-1252 garbage, and converting the file would
    // change a line other than the key's, so the write is refused.
    const Case cases[] = {
        {"a plain ASCII file turns UTF-8", "[S]\r\nk=POR\r\n", greek, "[S]\r\nk=" + greek.toUtf8() + "\r\n"},
        {"a new file", "", greek, "[S]\r\nk=" + greek.toUtf8() + "\r\n"},
        {"a UTF-8 file stays UTF-8", "[S]\nx=Fran\xc3\xa7" "ais\nk=1\n", greek,
         "[S]\nx=Fran\xc3\xa7" "ais\nk=" + greek.toUtf8() + "\n"},
        {"code page bytes that would read as UTF-8", "[S]\nk=1\n", mojibake, "[S]\nk=" + mojibake.toUtf8() + "\n"},
        {"a Windows-1252 file with other text", "[S]\r\nx=Fran\xe7" "ais\r\nk=1\r\n", greek, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Named as the writer names a file it creates.
        QFile::remove(host("c/W.INI"));
        // An empty "before" means no file at all, so that case tests creation.
        if (!c.before.isEmpty())
            tmp.write("c/W.INI", c.before);
        const bool written = writeProfileString("S", "k", c.value, "C:\\W.INI");
        EXPECT_EQ(written, !c.after.isEmpty());
        EXPECT_EQ(contents("c/W.INI"), c.after.isEmpty() ? c.before : c.after);
        if (written) {
            EXPECT_EQ(readProfileString("S", "k", "", 255, "C:\\W.INI"), c.value);
        }
    }
}

TEST_F(Profile, WriteCreatesAMissingFileOnlyWhereItCan)
{
    ASSERT_TRUE(writeProfileString("InstalacaoVersao5", "IdiomaInst", "ING", "C:\\WINDOWS\\SYSTEM\\NEW.INI"));
    // A created file takes the caller's spelling of its name and gets CRLF line ends.
    EXPECT_EQ(contents("c/WINDOWS/SYSTEM/NEW.INI"), "[InstalacaoVersao5]\r\nIdiomaInst=ING\r\n");
    // The missing folder is not made for the file; an empty section name is refused as well, even
    // though the folder exists.
    EXPECT_FALSE(writeProfileString("S", "k", "v", "C:\\NOPE\\x.ini"));
    EXPECT_FALSE(writeProfileString("S", "k", "v", "Q:\\x.ini"));
    EXPECT_FALSE(writeProfileString("S", "k", "v", "E:\\x.ini"));
    EXPECT_FALSE(writeProfileString("", "k", "v", "C:\\x.ini"));
}

// A write the disk refuses is reported, with the system's reason, and changes nothing.
TEST_F(Profile, AWriteTheDiskRefusesFailsWithItsReasonAndLeavesTheFile)
{
    for (const auto kind : {FullFolder::Kind::Full, FullFolder::Kind::ReadOnly}) {
        SCOPED_TRACE(kind == FullFolder::Kind::Full ? "full" : "read-only");
        FullFolder folder(host("c/WINDOWS/SYSTEM"));
        // GTEST_SKIP returns from the whole test, so an unusable folder at the first kind skips
        // the second too.
        if (!folder.usable())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << folder.error().toStdString() << ")";
        const QByteArray before = "[InstalacaoVersao5]\r\nIdiomaInst=POR\r\n";
        tmp.write("c/WINDOWS/SYSTEM/kelu.ini", before);
        // The old content has to be in place before this call, since the folder refuses writes
        // afterwards.
        ASSERT_TRUE(folder.close(kind));
        // One file exists and the other does not, so both changing and creating are refused.
        for (const char* file : {"C:\\WINDOWS\\SYSTEM\\kelu.ini", "C:\\WINDOWS\\SYSTEM\\new.ini"}) {
            QString why;
            EXPECT_FALSE(writeProfileString("InstalacaoVersao5", "IdiomaInst", "ING", file, &why)) << file;
            EXPECT_FALSE(why.isEmpty()) << file;
        }
        // A writer that emptied the file before finding out that the disk refuses would lose the
        // old content here; nor may an empty new.ini stay behind.
        EXPECT_EQ(contents("c/WINDOWS/SYSTEM/kelu.ini"), before);
        EXPECT_EQ(contents("c/WINDOWS/SYSTEM/new.ini"), "<missing>");
    }
}

// Needs no drive fixture, since these two calls take a host path directly; section and key are
// still matched without regard to case.
TEST(ProfileHost, ReadsAndWritesAHostPath)
{
    pel::test::TempDir tmp;
    const QString file = tmp.file("drives.ini");
    ASSERT_TRUE(writeProfileStringHost("Drives", "C", "/srv/c", file));
    EXPECT_EQ(readProfileStringHost("drives", "c", "", 255, file), "/srv/c");
}

} // namespace
