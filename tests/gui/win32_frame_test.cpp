// The Win32 frame under Wine: it opens as a child of a top-level window,
// paints the test pattern through GDI+, reads back close to it, repaints what
// is invalidated and passes mouse messages on, and goes with its window.
// With LUMO_FRAME_PICTURE set, the window's pixels are also saved there as a
// binary PPM.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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

HWND openHostWindow() {
  WNDCLASSW hostClass = {};
  hostClass.lpfnWndProc = DefWindowProcW;
  hostClass.hInstance = GetModuleHandleW(nullptr);
  hostClass.lpszClassName = L"GuiTestHost";
  RegisterClassW(&hostClass);
  return CreateWindowExW(0, L"GuiTestHost", L"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                         nullptr, nullptr, hostClass.hInstance, nullptr);
}

}  // namespace

TEST(Win32Frame, PaintsRepaintsTakesTheMouseAndGoesWithItsWindow) {
  HWND host = openHostWindow();
  ASSERT_NE(nullptr, host);
  CFrame* frame = new CFrame(CRect(0, 0, kWidth, kHeight), host, nullptr);
  PatternView* view = new PatternView(CRect(0, 0, kWidth, kHeight));
  frame->addView(view);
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
