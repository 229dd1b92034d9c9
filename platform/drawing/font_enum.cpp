// Font enumeration over the families the font configuration knows, and the faces that
// documents name most (the metric-compatible core faces) wherever the configuration
// substitutes an installed family for them.
#include "platform/base/codepage.h"
#include "platform/drawing/dc.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <QStringList>

#include <cstring>

namespace {

// Faces that documents and built-in styles name and that the font configuration maps to
// the metric-compatible families shipped with the program's dependencies.
const char* const kSubstitutedFaces[] = {"Arial", "Courier New", "Times New Roman"};

// Reports one face under its name, with the pitch and metrics of the family that draws it.
int ReportFace(const std::string& name, const QString& family, FONTENUMPROC proc, LPARAM lParam)
{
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
    return proc(&lf, &tm, scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, lParam);
}

bool Wanted(const char* faceName, const QString& family)
{
    return !faceName || !*faceName ||
        family.compare(QString::fromStdString(vl::Cp1252ToUtf8(faceName)), Qt::CaseInsensitive) == 0;
}

} // namespace

int EnumFonts(HDC, LPCSTR faceName, FONTENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return 0;
    int answer = 0;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // A face the program cannot name in its own texts cannot be asked for again.
        const std::string utf8 = family.toStdString();
        const std::string name = vl::Utf8ToCp1252(utf8, 0);
        if (name.empty() || name.size() >= LF_FACESIZE || std::memchr(name.data(), 0, name.size()) ||
            vl::Cp1252ToUtf8(name) != utf8)
            continue;
        if (!Wanted(faceName, family))
            continue;
        answer = ReportFace(name, family, proc, lParam);
        if (!answer)
            return answer;
    }
    for (const char* face : kSubstitutedFaces) {
        const QString alias = QString::fromLatin1(face);
        if (families.contains(alias, Qt::CaseInsensitive) || !Wanted(faceName, alias))
            continue;
        // The family the configuration draws the face with; none installed: not offered.
        const QString drawnWith = QFontInfo(QFont(alias, 10)).family();
        if (drawnWith.isEmpty() || !families.contains(drawnWith))
            continue;
        answer = ReportFace(face, drawnWith, proc, lParam);
        if (!answer)
            return answer;
    }
    return answer;
}
