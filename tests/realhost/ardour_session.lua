-- A session in Ardour's headless Lua tool, on its dummy audio engine (a sine
-- wave on every input). Two phases, each in a process of its own, so that the
-- second finds only what the first saved to disk:
--   create DIR NAME PLUGIN INDEX VALUE SECONDS
--     makes the session, adds a stereo track with the plug-in (a Linux VST),
--     sets parameter INDEX to VALUE, lets audio run for SECONDS with the track
--     monitoring its input, saves and closes;
--   reload DIR NAME INDEX
--     opens the saved session and reports the plug-in's parameters.
-- Results are printed as "result KEY VALUE" lines for the test to read.
local phase, dir, name = arg[1], arg[2], arg[3]

ARDOUR.config():set_hide_dummy_backend(false)
AudioEngine:set_backend("None (Dummy)", "", "")
AudioEngine:set_device_name("Sine Wave")
AudioEngine:set_sample_rate(48000)
AudioEngine:set_buffer_size(1024)
assert(AudioEngine:start(false) == 0, "the dummy engine did not start")

local function report(key, value) print("result " .. key .. " " .. tostring(value)) end

local function reportParameters(proc, count)
  for i = 0, count - 1 do report("param" .. i, ARDOUR.LuaAPI.get_processor_param(proc, i)) end
end

if phase == "create" then
  local pluginName, index, value, seconds = arg[4], tonumber(arg[5]), tonumber(arg[6]), tonumber(arg[7])
  local session = create_session(dir, name, 48000)
  assert(session, "no session")
  local tracks = session:new_audio_track(2, 2, nil, 1, "Lumo", ARDOUR.PresentationInfo.max_order,
                                         ARDOUR.TrackMode.Normal, true, false)
  local track = tracks:front()
  local proc = ARDOUR.LuaAPI.new_plugin(session, pluginName, ARDOUR.PluginType.LXVST, "")
  assert(not proc:isnil(), "Ardour does not know the plug-in " .. pluginName)
  assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "the plug-in was not inserted")
  report("inserted", proc:display_name())
  report("set", ARDOUR.LuaAPI.set_processor_param(proc, index, value))

  track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep(math.floor(seconds * 1000000))
  report("peak_db", track:peak_meter():meter_level(0, ARDOUR.MeterType.MeterPeak))
  session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  reportParameters(proc, 18)

  report("save", session:save_state("", false, false, false, false, false))
  close_session()
  report("closed", 1)
elseif phase == "reload" then
  local session = load_session(dir, name)
  assert(session, "the saved session did not load")
  local track = session:route_by_name("Lumo")
  assert(not track:isnil(), "the track is gone")
  local proc = track:nth_plugin(0)
  assert(not proc:isnil(), "the plug-in is gone")
  report("reloaded", proc:display_name())
  reportParameters(proc, 18)
  close_session()
  report("closed", 1)
end
AudioEngine:stop(false)
