// The Win32 frame under Wine: it opens as a child of a top-level window,
// paints the test pattern through GDI+, reads back close to it, repaints what
// is invalidated and passes mouse messages on, and goes with its window; parts
// of it exposed in any pattern show what a whole repaint shows.
// With LUMO_FRAME_PICTURE set, the window's pixels are also saved there as a
// binary PPM.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/gui/draw_context.h"
#include "platform/gui/frame.h"
#include "tests/gui/test_pattern.h"

using namespace VSTGUI;

namespace {

const int kWidth = 701;
const int kHeight = 501;

class PatternView : public CView {
 public:
  using CView::CView;
  void draw(CDrawContext* context) override {
    ++draws;
    drawTestPattern(context);
    CFontDesc* font = new CFontDesc("Courier New", 0, 0);
    context->setFont(font, 11, 0);
    width = context->getStringWidth("L gain");
    font->forget();
  }
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    lastDown = where;
    lastButtons = buttons.getButtonState();
    return kMouseEventHandled;
  }
  int draws = 0;
  double width = 0;
  CPoint lastDown;
  int32_t lastButtons = 0;
};

// The pattern with what partial paints cut through: a text, a slanted line
// that moves with `phase`, translucent fills.
class ExposedView : public CView {
 public:
  using CView::CView;
  void draw(CDrawContext* context) override {
    drawTestPattern(context);
    CFontDesc* font = new CFontDesc("Courier New", 0, 0);
    context->setFont(font, 13, 0);
    font->forget();
    context->setFontColor(CColor::make(255, 255, 255, 200));
    context->drawStringUTF8("L gain -6.5 dB", CRect(95, 115, 260, 140), kLeftText);
    context->setDrawMode(kAntialias);
    context->setFrameColor(CColor::make(255, 255, 0, 255));
    context->moveTo(CPoint(60, 100 + phase));
    context->lineTo(CPoint(520, 340 - phase));
    context->setFillColor(CColor::make(0, 128, 255, 120));
    context->drawEllipse(CRect(400.5, 285, 500, 345), kDrawFilled);
    context->drawRect(CRect(150.5, 140.5, 430.5, 150), kDrawFilled);
  }
  int phase = 0;
};

void pump(CFrame* frame, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    frame->idle();
    Sleep(10);
  }
}

// Within a few steps of (r, g, b): the pixel went through the screen.
::testing::AssertionResult looksLike(COLORREF pixel, int r, int g, int b) {
  if (std::abs(GetRValue(pixel) - r) < 8 && std::abs(GetGValue(pixel) - g) < 8 &&
      std::abs(GetBValue(pixel) - b) < 8)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << int(GetRValue(pixel)) << ","
                                       << int(GetGValue(pixel)) << "," << int(GetBValue(pixel));
}

void save(HWND window, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return;
  std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight);
  HDC dc = GetDC(window);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF p = GetPixel(dc, x, y);
      const unsigned char rgb[3] = {GetRValue(p), GetGValue(p), GetBValue(p)};
      std::fwrite(rgb, 1, 3, file);
    }
  ReleaseDC(window, dc);
  std::fclose(file);
}

// The window's pixels as it shows them, 0x00RRGGBB.
std::vector<uint32_t> capture(HWND window) {
  std::vector<uint32_t> pixels(kWidth * kHeight, 0);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t* read = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = read[i] & 0xffffffu;
    SelectObject(memory, previous);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return pixels;
}

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

HWND openHostWindow() {
  WNDCLASSW hostClass = {};
  hostClass.lpfnWndProc = DefWindowProcW;
  hostClass.hInstance = GetModuleHandleW(nullptr);
  hostClass.lpszClassName = L"GuiTestHost";
  RegisterClassW(&hostClass);
  return CreateWindowExW(0, L"GuiTestHost", L"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                         nullptr, nullptr, hostClass.hInstance, nullptr);
}

// A frame of the test's size in `host`, showing `view` alone.
CFrame* openFrame(HWND host, CView* view) {
  CFrame* frame = new CFrame(CRect(0, 0, kWidth, kHeight), host, nullptr);
  frame->addView(view);
  return frame;
}

}  // namespace

TEST(Win32Frame, PaintsRepaintsTakesTheMouseAndGoesWithItsWindow) {
  HWND host = openHostWindow();
  ASSERT_NE(nullptr, host);
  PatternView* view = new PatternView(CRect(0, 0, kWidth, kHeight));
  CFrame* frame = openFrame(host, view);
  HWND child = static_cast<HWND>(frame->getNativeWindow());
  ASSERT_NE(nullptr, child);
  EXPECT_EQ(host, GetParent(child));
  pump(frame, 30);
  EXPECT_GE(view->draws, 1);
  EXPECT_GT(view->width, 30);  // text measured with a realised font
  EXPECT_LT(view->width, 60);

  HDC dc = GetDC(child);
  EXPECT_TRUE(looksLike(GetPixel(dc, 10, 10), 255, 0, 0)) << "filled rectangle, first pixel";
  EXPECT_TRUE(looksLike(GetPixel(dc, 109, 59), 255, 0, 0)) << "filled rectangle, last pixel";
  EXPECT_TRUE(looksLike(GetPixel(dc, 110, 60), 0, 0, 0)) << "black ground beyond it";
  EXPECT_TRUE(looksLike(GetPixel(dc, 0, 0), 0, 255, 0)) << "line start";
  EXPECT_TRUE(looksLike(GetPixel(dc, 700, 250), 0, 255, 0)) << "line on column 700";
  const COLORREF cell = GetPixel(dc, 325, 325);
  EXPECT_GT(GetBValue(cell), GetRValue(cell)) << "blue meter cell";
  EXPECT_TRUE(looksLike(GetPixel(dc, 300, 300), 0, 0, 0)) << "cell border transparent";
  ReleaseDC(child, dc);
  if (const char* picture = std::getenv("LUMO_FRAME_PICTURE")) save(child, picture);

  const int draws = view->draws;
  view->invalid();
  pump(frame, 5);
  EXPECT_EQ(draws + 1, view->draws) << "an invalidated view is drawn once more";

  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(20, 30));
  SendMessageW(child, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(20, 30));
  EXPECT_EQ(CPoint(20, 30), view->lastDown);
  EXPECT_EQ(kLButton | kShift, view->lastButtons);

  frame->forget();
  EXPECT_FALSE(IsWindow(child));
  DestroyWindow(host);
}

// Parts of the frame shown anew, between whole repaints of a changing view:
// exposed by the window system (as a host's tooltips, menus and windows
// passing over do) or invalidated by the frame and drawn through the store
// with a clip. Each shows what the whole repaint showed, and a whole repaint
// after them shows what one shows alone.
TEST(Win32Frame, PartsShownAnewShowWhatAWholeRepaintShows) {
  HWND host = openHostWindow();
  ASSERT_NE(nullptr, host);
  ExposedView* view = new ExposedView(CRect(0, 0, kWidth, kHeight));
  CFrame* frame = openFrame(host, view);
  HWND child = static_cast<HWND>(frame->getNativeWindow());
  ASSERT_NE(nullptr, child);
  pump(frame, 20);
  const RECT parts[] = {
      {100, 120, 160, 150}, {420, 300, 480, 330},  // two small ones, as in the bench
      {0, 0, 1, 1},         {690, 490, 760, 540},  // a pixel; past the corner
      {0, 145, kWidth, 146},                       // a row through the fills
      {0, 0, kWidth, kHeight - 1},                 // all but the last row
      {130, 110, 131, 400},                        // a column through the text
  };
  // What a window passing over leaves: the part overdrawn on the screen.
  auto overdraw = [&](const RECT& part) {
    HDC dc = GetDC(child);
    FillRect(dc, &part, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(child, dc);
  };
  const struct {
    const char* how;
    std::function<void(const RECT&)> show;
  } ways[] = {
      {"exposed",
       [&](const RECT& part) {
         overdraw(part);
         InvalidateRect(child, &part, FALSE);
       }},
      {"invalidated",
       [&](const RECT& part) {
         overdraw(part);
         frame->invalidRect(CRect(part.left, part.top, part.right, part.bottom));
       }},
  };
  for (int phase = 0; phase < 3; ++phase) {
    view->phase = phase * 7;
    view->invalid();
    pump(frame, 3);
    const std::vector<uint32_t> whole = capture(child);
    for (const auto& way : ways) {
      for (const RECT& part : parts) {
        way.show(part);
        UpdateWindow(child);
        EXPECT_EQ(0, differing(whole, capture(child)))
            << way.how << ", phase " << phase << ", part at " << part.left << "," << part.top;
      }
      for (const RECT& part : parts) way.show(part);
      UpdateWindow(child);
      EXPECT_EQ(0, differing(whole, capture(child))) << way.how << ", phase " << phase << ", all parts";
    }
    InvalidateRect(child, nullptr, FALSE);
    frame->invalid();
    UpdateWindow(child);
    EXPECT_EQ(0, differing(whole, capture(child))) << "phase " << phase << ", a whole repaint";
  }
  // Closed with parts waiting to be shown: they go with the window.
  ways[0].show(parts[0]);
  ways[1].show(parts[1]);
  frame->forget();
  EXPECT_FALSE(IsWindow(child));
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  DestroyWindow(host);
}
