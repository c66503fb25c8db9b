// The layouts name Windows fonts; Qt asks fontconfig for the installed fonts that stand
// in for them (IPA fonts first, then Noto CJK, then whatever fontconfig offers).
#include <QFont>
#include <QFontMetrics>

#include <cstdlib>

#include "QtBackend.h"

namespace cl::backend {

namespace qt {

void InstallFontSubstitutes() {
    const QStringList gothic{"IPAGothic", "Noto Sans CJK JP", "VL Gothic"};
    const QStringList pGothic{"IPAPGothic", "Noto Sans CJK JP", "VL PGothic"};
    const QStringList mincho{"IPAMincho", "Noto Serif CJK JP"};
    const QStringList pMincho{"IPAPMincho", "Noto Serif CJK JP"};
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ ゴシック"), gothic);
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"), pGothic);
    QFont::insertSubstitutions("MS Gothic", gothic);
    QFont::insertSubstitutions("MS PGothic", pGothic);
    QFont::insertSubstitutions("MS UI Gothic", pGothic);
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ 明朝"), mincho);
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐ明朝"), pMincho);
    QFont::insertSubstitutions("MS Mincho", mincho);
    QFont::insertSubstitutions("MS PMincho", pMincho);
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
}

// A negative height is the character height in pixels; a positive one the cell height,
// of which the character takes about seven eighths.
QFont ToQFont(const FontDesc& desc) {
    QFont font(ToQString(desc.name));
    const int pixels = desc.height < 0 ? -desc.height : desc.height * 7 / 8;
    if (pixels > 0) font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

}  // namespace qt

Point MeasureText(const FontDesc& font, const std::string& text) {
    const QFontMetrics metrics(qt::ToQFont(font));
    return {metrics.horizontalAdvance(qt::ToQString(text)), metrics.height()};
}

}  // namespace cl::backend
