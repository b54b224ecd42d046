// The open section: the runtime's reset, every script variable to 0, and the
// editor's image names and texts.
#include "effect/kelvo_effect.h"

namespace {
// Image n is also resource n; the name is the file looked for beside the
// plug-in when the resource cannot be loaded.
constexpr const char* kImageNames[] = {
    "Lumo02_0.3a.png",
    "LumoGUI_LIVE2.png",
    "LumoGUI_OFFLINE2.png",
    "LumoGUI_LIVE2_OFF.png",
    "LumoGUI_OFFLINE2_OFF.png",
    "LumoGUI_dBmeterCLIP3.png",
    "LumoGUI_dBmeterHOT4.png",
    "75x75_CLIPoff.png",
    "75x75_HOToff.png",
    "50x50square_yellow_OFF.png",
    "50x50square_bottom_ON.png",
    "50x50square_middle_ON.png",
    "50x50square_top_ON.png",
    "50x50_Lin.png",
    "50x50_Rin.png",
    "50x50_Lout.png",
    "50x50_Rout.png",
    "200x100_LumoGUI_AutoEQ_OFF.png",
    "200x100_LumoGUI_AutoEQ_slow_OFF.png",
    "200x100_LumoGUI_AutoEQ_slow_ON.png",
    "200x100_LumoGUI_AutoEQ_fast_OFF.png",
    "200x100_LumoGUI_AutoEQ_fast_ON.png",
    "200x100_LumoGUI_AutoEQ_instant_OFF.png",
    "200x100_LumoGUI_AutoEQ_instant_ON.png",
    "100x20_LumoGUI_PreSelect_Classical.png",
    "100x20_LumoGUI_PreSelect_PopRock.png",
    "100x20_LumoGUI_PreSelect_HotDrumBus.png",
    "100x20_LumoGUI_PreSelect_HappyHardcore.png",
    "100x20_LumoGUI_PreSelect_Talk.png",
    "100x20_LumoGUI_PreSelect_TVshow.png",
    "100x20_LumoGUI_PreSelect_movie.png",
    "100x20_LumoGUI_PreSelect_drumNbass.png",
    "200x100_LumoGUI_AutoEQ_OFFp.png",
};

// Text handle 10000 + i; 10000 is the editor's font face, the rest are drawn.
constexpr stringHandle kFirstText = 10000;
constexpr const char* kTexts[] = {
    "Courier New",
    "L reduction",
    "L gain",
    "R reduction",
    "R gain",
    "L skew -",
    "L skew +",
    "R skew -",
    "R skew +",
    "asymmetry -",
    "asymmetry +",
    "side",
    "mid",
    "Link Stereo Channels",
    "Unlink Stereo Channels",
    "Mid/Side Channels",
    "Asymmetry Tracker",
    "Noise Floor -60dB FS peak",
    "Sine Test Tone 997kHz",
    "Glue",
    "Loudness",
    "EQ dark",
    "EQ mid",
    "EQ bright",
    "SLOW - velocity - FAST",
    "Max Output Gain-Range",
    "SHORT - glue - LONG",
    "Glue Strength",
    "LO - Side amp - HI",
    "MASTER OUTPUT GAIN",
};
}  // namespace

void TKelvoEffect::doOpen() {
  TKelvo::doOpen();
  s = EffectState();
  g = EditorState();
  imageNumber image = 0;
  for (const char* name : kImageNames) fileNameTable[image++] = name;
  stringHandle handle = kFirstText;
  for (const char* text : kTexts) setString(handle++, text);
}
