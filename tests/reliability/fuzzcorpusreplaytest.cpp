// Every seed and every input that once failed a fuzzer, replayed through the fuzzers' checks.
#include "cgraph.h"
#include "cgraphfile.h"
#include "expressionfuzzcheck.h"
#include "graphfilefuzzcheck.h"
#include "simplevaluefuzzcheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>

#include <string>
#include <vector>

namespace {

// Names one corpus input: CorpusFiles lists them, target picks the check to run and starts the
// test's name, and path is opened only when the test itself runs.
struct sCorpusFile {
    std::string target; // "graphfile", "simplevalue" or "expression"
    std::string path;
};

// Runs while the tests are registered, so a file added to a corpus folder becomes a test without a
// change here.
std::vector<sCorpusFile> CorpusFiles()
{
    std::vector<sCorpusFile> files;
    const QString root = QStringLiteral(TORVO_SOURCE_DIR "/tests/fuzz-corpus/");
    for (const char* target : {"graphfile", "simplevalue", "expression"}) {
        // Seeds come before regressions, each folder sorted by name, which keeps the order of the
        // tests stable. A folder that does not exist lists no files, so a target needs no
        // regressions folder.
        for (const QString& folder : {root + target, root + "regressions/" + target}) {
            for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
                files.push_back({target, info.absoluteFilePath().toStdString()});
        }
    }
    return files;
}

std::string TestName(const ::testing::TestParamInfo<sCorpusFile>& info)
{
    const QFileInfo file(QString::fromStdString(info.param.path));
    const bool regression = file.absolutePath().contains(QStringLiteral("regressions"));
    // A graphfile seed called a-b.json becomes "graphfile_seed_a_b_json" once the loop below has
    // run.
    std::string name = info.param.target + (regression ? "_regression_" : "_seed_") + file.fileName().toStdString();
    // GoogleTest takes only letters, digits and underscores here and refuses duplicates, so two
    // files of one folder must differ in more than punctuation: a-b and a_b would get the same
    // name.
    for (char& c : name) {
        // The cast matters for bytes of 0x80 and up in UTF-8 names: isalnum is undefined for a
        // negative char.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

class FuzzCorpusReplay : public ::testing::TestWithParam<sCorpusFile> {};

// A check that fails aborts with its reason on stderr, which fails the test.
TEST_P(FuzzCorpusReplay, PassesTheFuzzerChecks)
{
    QFile file(QString::fromStdString(GetParam().path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().path;
    // Must stay alive through the check, since data points into it. An empty file is a legal input
    // of size 0.
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // The last branch takes whatever the first two do not name, so a new target in CorpusFiles
    // needs a branch of its own.
    if (GetParam().target == "graphfile")
        torvofuzz::CheckGraphFileInput(data, static_cast<std::size_t>(bytes.size()));
    else if (GetParam().target == "expression")
        torvofuzz::CheckExpressionInput(data, static_cast<std::size_t>(bytes.size()));
    else
        torvofuzz::CheckSimpleValueInput(data, static_cast<std::size_t>(bytes.size()));
}

// Load reads a file in blocks; it answers what FromJson answers for the
// file's bytes, refusals and their places too.
class GraphFileCorpusLoad : public ::testing::TestWithParam<sCorpusFile> {};

std::vector<sCorpusFile> GraphFileCorpus()
{
    std::vector<sCorpusFile> files;
    for (const sCorpusFile& file : CorpusFiles()) {
        if (file.target == "graphfile")
            files.push_back(file);
    }
    return files;
}

TEST_P(GraphFileCorpusLoad, LoadsFromTheFileAsFromItsBytes)
{
    QFile file(QString::fromStdString(GetParam().path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().path;
    const std::string bytes = file.readAll().toStdString();
    std::string loadError;
    std::string bytesError;
    std::unique_ptr<torvo::datamodel::CGraph> loaded = torvo::datamodel::CGraphFile::Load(GetParam().path, &loadError);
    std::unique_ptr<torvo::datamodel::CGraph> parsed =
        torvo::datamodel::CGraphFile::FromJson(bytes, GetParam().path, &bytesError);
    // Both must accept or both refuse. Stopping here on a mismatch is what lets the test of loaded
    // alone guard both dereferences below.
    ASSERT_EQ(loaded != nullptr, parsed != nullptr) << loadError << bytesError;
    EXPECT_EQ(loadError, bytesError);
    if (loaded) {
        // The graphs are compared by the text they are written back as.
        EXPECT_EQ(torvo::datamodel::CGraphFile::ToJson(*loaded), torvo::datamodel::CGraphFile::ToJson(*parsed));
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzCorpusReplay, ::testing::ValuesIn(CorpusFiles()), TestName);
INSTANTIATE_TEST_SUITE_P(Corpus, GraphFileCorpusLoad, ::testing::ValuesIn(GraphFileCorpus()), TestName);

} // namespace
