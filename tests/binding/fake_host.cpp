/*
 * Logs each host request before answering it, then lets tests count them by opcode.
 */
#include "fake_host.h"

FakeHost& FakeHost::get() {
  // The callback has no user pointer, so it finds its state through this one shared instance.
  static FakeHost host;
  return host;
}

intptr_t VSTCALLBACK FakeHost::callback(AEffect* effect, int32_t opcode, int32_t index,
                                        intptr_t value, void* ptr, float opt) {
  FakeHost& host = get();
  host.requests.push_back({effect, opcode, index, value, ptr, opt});
  if (opcode == audioMasterVersion) return host.versionAnswer;
  if (opcode == audioMasterGetTime) return reinterpret_cast<intptr_t>(host.timeInfo);
  return host.defaultAnswer;
}

int FakeHost::count(int32_t opcode) const {
  int n = 0;
  for (const HostRequest& r : requests) n += r.opcode == opcode;
  return n;
}
