# LUMO_XVFB: the command that runs a window test under an X server of its own
# (empty where xvfb-run is not installed: the test then uses DISPLAY).
# -noreset: by default the server resets when its last client goes, and a
# client that connects during the reset is refused; a suite that opens and
# closes its connection test by test meets that under load.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(LUMO_XVFB ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset")
else()
  set(LUMO_XVFB "")
endif()
