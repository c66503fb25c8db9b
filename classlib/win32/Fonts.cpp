/*
 * Turns a FontDesc into a GDI font, either for a single measurement or to be kept for a form.
 * MeasureText makes and deletes its own font, while the cache keeps one per name, height and
 * charset until it is destroyed, so callers of Get must not delete the result.
 */
#include "FormWindow.h"

#include <algorithm>

namespace cl::backend {

HFONT win32::CreateGdiFont(const FontDesc& desc) {
    LOGFONTW font{};
    font.lfHeight = desc.height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = static_cast<BYTE>(desc.charset);
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::wstring face = win32::Widen(desc.name);
    // LF_FACESIZE is 32, so a 40-character name is cut to 31; the zeroed record supplies the
    // terminator.
    face.resize(std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    face.copy(font.lfFaceName, face.size());
    return CreateFontIndirectW(&font);
}

Point MeasureText(const FontDesc& font, const std::string& text) {
    Point extent;
    HDC screen = GetDC(nullptr);
    if (!screen) return extent;
    HFONT gdiFont = win32::CreateGdiFont(font);
    HGDIOBJ previous = SelectObject(screen, gdiFont ? gdiFont : GetStockObject(DEFAULT_GUI_FONT));
    std::wstring wide = win32::Widen(text);
    SIZE size{};
    if (GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size)) extent = {size.cx, size.cy};
    // GDI objects must not be deleted while selected, so the old font goes back first.
    SelectObject(screen, previous);
    if (gdiFont) DeleteObject(gdiFont);
    ReleaseDC(nullptr, screen);
    return extent;
}

}  // namespace cl::backend

namespace cl::backend::win32 {

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::Get(const FontDesc& desc) {
    auto key = std::make_tuple(desc.name, desc.height, desc.charset);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    HFONT font = CreateGdiFont(desc);
    // A failure is not stored, so the next call tries again.
    if (font) fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace cl::backend::win32
