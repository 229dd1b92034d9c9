#include "platform/files/file_icons.h"

#include "platform/base/path_escape.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/drawing/imagelist.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStorageInfo>

#include <cstring>
#include <map>
#include <set>

namespace {

constexpr int kIconSize = 16;

struct IconStore {
    HIMAGELIST list = nullptr;
    std::map<QString, int> indices; // by what the icon stands for
};

IconStore& Store()
{
    static IconStore store;
    return store;
}

// A folder or a page, for an icon the theme does not have.
QImage DrawnIcon(bool folder, bool open)
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(90, 90, 90));
    if (folder) {
        p.setBrush(QColor(236, 196, 88));
        p.drawRect(1, 3, 6, 2);
        p.drawRect(1, 4, 13, 9);
        if (open) {
            p.setBrush(QColor(250, 220, 120));
            p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
        }
    } else {
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 9, 13);
        p.drawLine(5, 5, 10, 5);
        p.drawLine(5, 8, 10, 8);
    }
    return image;
}

QIcon ThemeIcon(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
        if (!icon.isNull())
            return icon;
    }
    return QIcon();
}

// The list index of a picture; added the first time its key is asked for.
int IndexOf(const QString& key, const QIcon& icon, bool folder, bool open)
{
    IconStore& store = Store();
    if (const auto it = store.indices.find(key); it != store.indices.end())
        return it->second;
    if (!store.list) {
        store.list = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 16, 16);
        if (!store.list)
            return -1;
    }
    QImage picture = icon.isNull() ? QImage() : icon.pixmap(kIconSize, kIconSize).toImage();
    if (picture.isNull())
        picture = DrawnIcon(folder, open);
    picture = picture.convertToFormat(QImage::Format_ARGB32).scaled(kIconSize, kIconSize, Qt::KeepAspectRatio,
                                                                     Qt::SmoothTransformation);
    HBITMAP colour = vl::gdi::CreateBitmapObject(kIconSize, kIconSize, 32);
    HBITMAP mask = vl::gdi::CreateBitmapObject(kIconSize, kIconSize, 32);
    vl::gdi::Bitmap* c = colour ? vl::gdi::AsBitmap(colour) : nullptr;
    vl::gdi::Bitmap* m = mask ? vl::gdi::AsBitmap(mask) : nullptr;
    int index = -1;
    if (c && m) {
        QImage& ci = c->BeginDraw();
        QImage& mi = m->BeginDraw();
        ci.fill(0xFF000000u);
        mi.fill(0xFFFFFFFFu);
        for (int y = 0; y < picture.height() && y < kIconSize; ++y)
            for (int x = 0; x < picture.width() && x < kIconSize; ++x) {
                const QRgb px = picture.pixel(x, y);
                if (qAlpha(px) >= 128) {
                    ci.setPixel(x, y, px | 0xFF000000u);
                    mi.setPixel(x, y, 0xFF000000u);
                }
            }
        c->EndDraw();
        m->EndDraw();
        index = ImageList_Add(store.list, colour, mask);
    }
    if (colour)
        DeleteObject(colour);
    if (mask)
        DeleteObject(mask);
    if (index >= 0)
        store.indices.emplace(key, index);
    return index;
}

// The mount points as they were when the first icon was asked for: looking them up for
// every folder of a long listing would read the system's mount table each time.
bool IsMountPoint(const QString& folder)
{
    static const std::set<QString> mounts = [] {
        std::set<QString> roots;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            roots.insert(QDir::cleanPath(volume.rootPath()));
        return roots;
    }();
    return mounts.count(folder) != 0;
}

} // namespace

DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD, SHFILEINFO* info, UINT size, UINT flags)
{
    if (!path || !*path || !info || size < sizeof(SHFILEINFO) || !(flags & SHGFI_SYSICONINDEX))
        return 0;
    const std::string system = vl::PathToSystem(path);
    const QString qpath = QFile::decodeName(QByteArray(system.data(), static_cast<qsizetype>(system.size())));
    const QFileInfo file(qpath);
    if (!file.exists())
        return 0;
    const bool open = (flags & SHGFI_OPENICON) != 0;
    QString key;
    QIcon icon;
    const bool folder = file.isDir();
    if (folder) {
        const QString clean = QDir::cleanPath(file.absoluteFilePath());
        if (clean == QLatin1String("/")) {
            key = QStringLiteral("place:root");
            icon = ThemeIcon({"drive-harddisk", "computer"});
        } else if (clean == QDir::cleanPath(QDir::homePath())) {
            key = QStringLiteral("place:home");
            icon = ThemeIcon({"user-home", "folder"});
        } else if (IsMountPoint(clean)) {
            key = QStringLiteral("place:volume");
            icon = ThemeIcon({"drive-removable-media", "drive-harddisk"});
        } else {
            key = open ? QStringLiteral("folder-open") : QStringLiteral("folder");
            icon = open ? ThemeIcon({"folder-open", "folder"}) : ThemeIcon({"folder"});
        }
        if (icon.isNull())
            icon = QFileIconProvider().icon(QFileIconProvider::Folder);
    } else {
        static const QMimeDatabase mimes;
        const QMimeType type = mimes.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
        key = QStringLiteral("file:") + type.name();
        icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(type.genericIconName());
        if (icon.isNull())
            icon = QFileIconProvider().icon(QFileIconProvider::File);
    }
    const int index = IndexOf(key, icon, folder, open);
    if (index < 0)
        return 0;
    std::memset(info, 0, sizeof(SHFILEINFO));
    info->iIcon = index;
    return reinterpret_cast<DWORD_PTR>(Store().list);
}
