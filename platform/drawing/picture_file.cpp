/*
 * Turns a picture file into a 32-bit bitmap object in stages, each of which can end the load with
 * a reason. The size in the header must pass the limits before pixels are decoded, and the bitmap
 * object is created only after decoding succeeds.
 */
#include "platform/drawing/picture_file.h"

#include "platform/drawing/gdi_qt.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

using namespace vl::gdi;

namespace {
HBITMAP Fail(CString* error, const char* reason)
{
    if (error)
        *error = reason;
    return nullptr;
}
} // namespace

HBITMAP VlLoadPictureFile(const char* path, CString* error)
{
    if (!path || !*path)
        return Fail(error, "no file name");
    QString name = QString::fromLocal8Bit(path);
    if (!QFileInfo(name).isFile())
        return Fail(error, "file not found");
    QImageReader reader(name);
    // A photo's stored rotation is ignored; applying it could swap width and height and fail the
    // size comparison after decoding.
    reader.setAutoTransform(false);
    // Our own limits are checked below from the header; the engine's guard stays
    // as well.
    reader.setAllocationLimit(0);
    if (!reader.canRead())
        return Fail(error, "not a picture that can be read");
    QSize size = reader.size();
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
        return Fail(error, "picture header damaged");
    // 16384 by 4096 is exactly the pixel limit and passes; 16384 by 4097 does not.
    if (size.width() > kVlPictureMaxSide || size.height() > kVlPictureMaxSide ||
        static_cast<long long>(size.width()) * size.height() > kVlPictureMaxPixels)
        return Fail(error, "picture too large");
    // In megabytes: 64M pixels of 4 bytes make 256, plus one gives 257.
    reader.setAllocationLimit(static_cast<int>(kVlPictureMaxPixels * 4 / (1024 * 1024)) + 1);
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() != size.width() || image.height() != size.height())
        return Fail(error, "picture damaged");
    HBITMAP bitmap = CreateBitmapObject(image.width(), image.height(), 32);
    Bitmap* b = AsBitmap(bitmap);
    if (!b)
        return Fail(error, "out of memory");
    if (image.hasAlphaChannel()) {
        // Transparent parts show the paper.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        // Painting must finish before image shares flat's pixels.
        p.end();
        image = flat;
    }
    b->image = image.convertToFormat(QImage::Format_RGB32);
    b->EndDraw();
    return bitmap;
}
