// Font enumeration over the families the font configuration knows.
#include "platform/base/codepage.h"
#include "platform/drawing/dc.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QStringList>

#include <cstring>

int EnumFonts(HDC, LPCSTR faceName, FONTENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return 0;
    int answer = 0;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // A face the program cannot name in its own texts cannot be asked for again.
        const std::string utf8 = family.toStdString();
        const std::string name = vl::Utf8ToCp1252(utf8, 0);
        if (name.empty() || name.size() >= LF_FACESIZE || std::memchr(name.data(), 0, name.size()) ||
            vl::Cp1252ToUtf8(name) != utf8)
            continue;
        if (faceName && *faceName && family.compare(QString::fromStdString(vl::Cp1252ToUtf8(faceName)),
                                                    Qt::CaseInsensitive) != 0)
            continue;
        const bool fixed = QFontDatabase::isFixedPitch(family);
        const bool scalable = QFontDatabase::isScalable(family);
        const bool latin = QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
        LOGFONT lf = {};
        std::memcpy(lf.lfFaceName, name.c_str(), name.size() + 1);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = latin ? ANSI_CHARSET : SYMBOL_CHARSET;
        lf.lfPitchAndFamily = fixed ? FIXED_PITCH : VARIABLE_PITCH;
        const QFontMetrics fm(QFont(family, 10));
        TEXTMETRIC tm = {};
        tm.tmHeight = fm.height();
        tm.tmAscent = fm.ascent();
        tm.tmDescent = fm.descent();
        tm.tmAveCharWidth = fm.averageCharWidth();
        tm.tmMaxCharWidth = fm.maxWidth();
        tm.tmWeight = FW_NORMAL;
        tm.tmCharSet = lf.lfCharSet;
        // The pitch bit is set for fonts that are NOT fixed pitch.
        tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | (scalable ? TMPF_TRUETYPE : 0));
        lf.lfHeight = tm.tmHeight;
        answer = proc(&lf, &tm, scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, lParam);
        if (!answer)
            break;
    }
    return answer;
}
