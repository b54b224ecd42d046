/*
 * Keeps one process-wide log, built on the first call.
 */
#include "probe_runtime.h"

ProbeLog& ProbeLog::get() {
  static ProbeLog log;
  return log;
}
