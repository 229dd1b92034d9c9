#include "platform/files/places.h"

#include "platform/base/path_escape.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

namespace {

CString FromQtPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(QDir::cleanPath(path));
    return CString(vl::PathFromSystem(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))).c_str());
}

CString FromQtText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CString(vl::PathFromSystem(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))).c_str());
}

bool IsUserVolume(const QString& root)
{
    for (const char* prefix : {"/media/", "/run/media/", "/mnt/"})
        if (root.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

std::vector<VlPlace> VlListPlaces()
{
    std::vector<VlPlace> places;
    auto add = [&](const QString& name, const QString& path) {
        if (path.isEmpty() || !QFileInfo(path).isDir())
            return;
        const CString text = FromQtPath(path);
        if (std::any_of(places.begin(), places.end(), [&](const VlPlace& p) { return p.path == text; }))
            return;
        places.push_back(VlPlace{FromQtText(name), text});
    };
    const QString home = QDir::homePath();
    if (home != QLatin1String("/"))
        add(QStringLiteral("Home"), home);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir::cleanPath(pictures) != QDir::cleanPath(home))
        add(QFileInfo(pictures).fileName(), pictures);
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& volume : volumes) {
        if (!volume.isValid() || !volume.isReady() || !IsUserVolume(volume.rootPath()))
            continue;
        QString name = volume.displayName();
        if (name.isEmpty() || name == volume.rootPath())
            name = QFileInfo(volume.rootPath()).fileName();
        add(name, volume.rootPath());
    }
    add(QStringLiteral("/"), QStringLiteral("/"));
    return places;
}
