// The process-wide channel counts: each precision takes its count from the
// first instance that processes in it, once per program run. This is its own
// program so that nothing else processes first.
#include <gtest/gtest.h>

#include "binding/quill_plugin.h"
#include "fake_host.h"
#include "probe_runtime.h"
#include "runtime/kelvo_handlers.h"

namespace {
AEffect* makeInstance(int32_t channels) {
  ProbeRuntime* runtime = new ProbeRuntime;
  runtime->numChannels = channels;
  return kelvoInstantiate(runtime, FakeHost::callback);
}

TEST(ChannelCountTest, FirstCallOfEachPrecisionFixesItsCount) {
  AEffect* stereo = makeInstance(2);
  AEffect* mono = makeInstance(1);
  float a[1] = {0.25f}, b[1] = {0.5f};
  float* in[2] = {a, b};
  float oa[1] = {0}, ob[1] = {0};
  float* out[2] = {oa, ob};

  stereo->processReplacing(stereo, in, out, 1);
  EXPECT_EQ(oa[0], 0.5f);  // the probe doubles channel 0
  EXPECT_EQ(ob[0], 0.5f);

  // The mono instance is not asked again: two channels here too.
  const int32_t monoInputs = mono->numInputs;
  mono->numInputs = 5;  // would be read if the count were taken again
  ob[0] = 0;
  mono->processReplacing(mono, in, out, 1);
  EXPECT_EQ(ob[0], 0.5f);
  mono->numInputs = monoInputs;

  // Double precision keeps its own count, taken now from the mono instance.
  double da[1] = {0.25}, db[1] = {0.5};
  double* din[2] = {da, db};
  double doa[1] = {0}, dob[1] = {-1};
  double* dout[2] = {doa, dob};
  mono->processDoubleReplacing(mono, din, dout, 1);
  EXPECT_EQ(doa[0], 0.5);
  EXPECT_EQ(dob[0], -1.0);  // one channel only
  stereo->processDoubleReplacing(stereo, din, dout, 1);
  EXPECT_EQ(dob[0], -1.0);

  for (AEffect* e : {stereo, mono}) e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
