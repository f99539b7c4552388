// CGraphFile: loading and saving whole graphs as JSON documents.
#include "cgraphfile.h"

#include "graphfilereader.h"
#include "graphfilewriter.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace torvo {
namespace datamodel {

std::unique_ptr<CGraph> CGraphFile::Load(const std::string& path, std::string* error)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + ": cannot open the file: " + file.errorString().toStdString();
        return nullptr;
    }
    QByteArray bytes = file.readAll();
    return FromJson(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), path, error);
}

std::unique_ptr<CGraph> CGraphFile::FromJson(const std::string& bytes, const std::string& fileName,
                                             std::string* error, std::uint64_t maxItems)
{
    GraphFileReader reader(fileName, maxItems);
    return reader.Read(bytes, error);
}

std::string CGraphFile::ToJson(const CGraph& graph)
{
    return GraphFileWriter::Write(graph.GetStore());
}

bool CGraphFile::Save(const CGraph& graph, const std::string& path, std::string* error)
{
    std::string bytes = ToJson(graph);
    // Written next to the file and renamed over it, so a failed save leaves the old file.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
        || !file.commit()) {
        if (error)
            *error = path + ": cannot write the file: " + file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace datamodel
} // namespace torvo
