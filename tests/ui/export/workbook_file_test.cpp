/*
 * Calls saveWorkbook directly, without a window, on small one-column tables and looks at the files
 * it leaves behind. The tests rely on its three outcomes: an empty string when there is nothing to
 * report, a notice when texts were cut, and a std::runtime_error when the write fails. Contents
 * are checked as raw bytes or through Python's XML parser, and a full disk is played by a
 * replacement for the file writer. Every test starts in an empty folder of its own.
 */
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/fileio/file_writer_override.h"
#include "ui/export/workbook_file.h"
#include "ui/fixtures/linux_program.h"

using melovia::output::ReportTable;
using melovia::ui::saveWorkbook;
using melovia::ui::testing::linuxProgramOutput;
#if defined(_WIN32)
using melovia::ui::testing::linuxFileNames;
#endif
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected bytes fails
// in the ordinary way.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is a temporary, so it is closed and the bytes are
// written out when the statement ends.
void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Whether a Linux program can read the test's files: everywhere but on a Windows without
// Wine.
bool linuxReaderRuns([[maybe_unused]] const fs::path& folder) {
#if defined(_WIN32)
    return !linuxFileNames({QString::fromStdU16String(folder.u16string())}).isEmpty();
#else
    return true;
#endif
}

// The texts of column A as Python's XML parser reads them; "error" when it cannot.
QStringList xlsxTexts(const fs::path& file) {
    // Prints the length of each text, not the text itself, so a cell of 32,767 characters compares
    // as "32767". An empty element counts as 0, and the header comes first.
    const QByteArray output = linuxProgramOutput(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zipfile, xml.dom.minidom as m\n"
                        "x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml')\n"
                        "try: d = m.parseString(x)\n"
                        "except Exception: print('error'); sys.exit()\n"
                        "for t in d.getElementsByTagName('t'): "
                        "print(len(t.firstChild.data if t.firstChild else ''))\n")},
        QString::fromStdU16String(file.u16string()));
    return QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
}

// The row's index becomes part of its name, as in song0.sng and song1.sng. It is a single
// character counted up from '0', so a table should have at most ten rows.
ReportTable tableOf(std::vector<std::u16string> titles) {
    ReportTable table;
    table.headers = {u"Title"};
    for (auto& title : titles) {
        table.rowNames.push_back(u"song" + std::u16string(1, u'0' + table.rows.size()) + u".sng");
        table.rows.push_back({std::move(title)});
    }
    return table;
}

// Acts like a disk that fills up: half of the bytes reach the path, then the error text is
// returned.
std::optional<std::string> failHalfWay(const fs::path& path, std::string_view bytes) {
    write(path, std::string(bytes.substr(0, bytes.size() / 2)));
    return "Cannot write file \"" + path.string() + "\". No space left on device";
}

} // namespace

class WorkbookFileTest : public QObject {
    Q_OBJECT

private slots:
    // The new folder replaces the previous test's one, which is deleted together with its files.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = fs::path(m_dir->path().toStdString());
    }

    // A file with the name of an old fixed temporary file is no business of ours.
    void neverTouchesAFileNamedLikeATemporaryOne() {
        write(m_folder / "r.$$$", "mine");
        for (const char* name : {"r.xlsx", "r.xls"}) {
            QVERIFY(saveWorkbook(tableOf({u"A"}), m_folder / name).empty());
        }
        QCOMPARE(bytesOf(m_folder / "r.$$$"), std::string("mine"));
    }

    // Nor is a link with such a name, or the file it names.
    void neverFollowsALinkNamedLikeATemporaryOne() {
        const fs::path outside = m_folder / "outside.txt";
        write(outside, "theirs");
        std::error_code linkError;
        fs::create_symlink(outside, m_folder / "s.$$$", linkError);
#if defined(_WIN32)
        // Only Windows may skip here; elsewhere a link that cannot be made is a failure.
        if (linkError)
            QSKIP("MinGW's std::filesystem makes no symbolic links on Windows");
#endif
        QVERIFY2(!linkError, linkError.message().c_str());
        QVERIFY(saveWorkbook(tableOf({u"A"}), m_folder / "s.xlsx").empty());
        QCOMPARE(bytesOf(outside), std::string("theirs"));
        // A zip archive begins with "PK", so the workbook itself was written under its own name.
        QVERIFY(bytesOf(m_folder / "s.xlsx").starts_with("PK"));
    }

    void charactersXmlCannotCarryAreReplaced() {
        if (!linuxReaderRuns(m_folder))
            QSKIP("Python, the XML reader, runs only on Linux or under Wine");
        // XML 1.0 allows neither U+FFFE nor U+0001, and 0xD800 is half a surrogate pair with no
        // partner after it. Each is replaced by one character and not dropped, so the length stays
        // 6, between the 5 of "Title" and the 5 of "plain". One left as it was would make the
        // parser print "error".
        const std::u16string title{u'A', 0xFFFE, u'B', 0xD800, u'C', 0x0001};
        saveWorkbook(tableOf({title, u"plain"}), m_folder / "x.xlsx");
        QCOMPARE(xlsxTexts(m_folder / "x.xlsx"), (QStringList{"5", "6", "5"}));
    }

    // Both formats cut at the cell limit and name the songs so cut in one message.
    void longCellsAreCutAndNamed() {
        for (const char* name : {"long.xls", "long.xlsx"}) {
            // The limit is 32,767: the first text is far above it, the last only one character,
            // and "short" must stay out of the notice.
            const auto notice = saveWorkbook(
                tableOf({std::u16string(40000, u'x'), u"short", std::u16string(32768, u'y')}),
                m_folder / name);
            QCOMPARE(QString::fromStdString(notice),
                     QStringLiteral("A cell holds at most 32,767 characters, so the text of 2 "
                                    "songs was cut: song0.sng, song2.sng"));
            QVERIFY(fs::file_size(m_folder / name) > 0);
        }
        // The notices above are checked everywhere; only reading the sheet back needs Python.
        if (!linuxReaderRuns(m_folder))
            QSKIP("Python, the XML reader, runs only on Linux or under Wine");
        QCOMPARE(xlsxTexts(m_folder / "long.xlsx"), (QStringList{"5", "32767", "5", "32767"}));
    }

    void aFailedWriteKeepsTheOldFileAndSaysWhy() {
        for (const char* name : {"old.xls", "old.xlsx"}) {
            // The old file has to be there before the failing writer is put in place.
            write(m_folder / name, "old");
            const melovia::fileio::FileWriterOverride full(failHalfWay);
            try {
                saveWorkbook(tableOf({u"A"}), m_folder / name);
                // Reached only when saveWorkbook returns without throwing.
                QFAIL("no error");
            } catch (const std::runtime_error& error) {
                QVERIFY(std::string(error.what()).find("No space left") != std::string::npos);
            }
            // The half-written bytes must have gone to another path, or "old" would be lost.
            QCOMPARE(bytesOf(m_folder / name), std::string("old"));
        }
        // Only old.xls and old.xlsx may remain, so the half-written file has to be removed as
        // well.
        QCOMPARE(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    fs::path m_folder;
};

// No window is opened, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(WorkbookFileTest)
#include "workbook_file_test.moc"
