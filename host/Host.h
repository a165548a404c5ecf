// The substitute simulator: loads the modules of a panel, places their gauges, serves them with the
// service codes frame by frame, and answers their panel services from its own state.
//
// One host at a time drives the process (the panel services are plain functions). Every call into a
// module goes through CallModule, so key events sent by a module are queued and delivered to the
// handlers only after the outermost module call returns, in the order they were sent.
#pragma once

#include "host/EventLog.h"
#include "host/GpsFlightPlan.h"
#include "host/KeyEffects.h"
#include "host/Keyboard.h"
#include "host/ModuleLoader.h"
#include "host/OffsetArea.h"
#include "host/Panel.h"
#include "host/PlacedGauge.h"
#include "host/SimState.h"
#include "host/Traffic.h"
#include "platform/gauge/Gauge.h"
#include "platform/sound/Mixer.h"
#include "platform/sys/Log.h"
#include "platform/sys/Tone.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

struct AircraftFigures;
class Simulation;

constexpr double kDefaultFrameRate = 18.0;

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host that answers the panel services now, or null.
    static Host* Current();
    // Appends to the current host's event log (tones, message texts, sounds played); no host, no entry.
    static void Record(EventKind kind, std::string text);

    // Loads the panel's modules from Gauges/ below the simulator root and places its gauges.
    // Throws FormatError ("file:line: ...") for a missing module or gauge.
    void LoadPanel(const PanelDefinition& panel);
    // A module linked into this process, used by LoadPanel under its name instead of Gauges/<name>.so.
    void AttachModule(const std::string& name, LinkageTable* linkage, ImportTableRecord* imports);
    // Connect every gauge (System first), pre-install every gauge, then panel open for the gauges of
    // the windows shown at the start.
    void Start();
    // One frame: the clock moves on unless paused; the System gauge, then every other gauge of a
    // shown window, gets pre-update and pre-draw, and its elements are brought up to date.
    void RunFrame();
    // Pre-kill, then disconnect, every gauge (in the reverse of the connect order).
    void Stop();
    // From now on the host flies this aircraft: each frame its engines, the simulator's autopilot, its
    // flight and its radios move the tokens on. Without an aircraft the tokens keep what is set.
    void LoadAircraft(const AircraftFigures& figures);
    Simulation* Flight() { return simulation_.get(); }
    bool IsRunning() const { return running_; }

    SimState& State() { return state_; }
    EventLog& Events() { return events_; }
    KeyEffects& Effects() { return effects_; }
    Traffic& TrafficService() { return traffic_; }
    PanelServices& Services() { return services_; }
    HostKeyboard& Keyboard() { return keyboard_; }
    HostOffsetArea& Offsets() { return offsets_; }
    // The simulator's GPS flight plan, published as "FS2002 GPS DATA".
    GpsFlightPlan& GpsPlan() { return gpsPlan_; }
    const PanelDefinition& Panel() const { return panel_; }
    const std::vector<std::unique_ptr<PlacedGauge>>& Gauges() const { return gauges_; }

    double FrameRate() const { return rate_; }
    void SetFrameRate(double framesPerSecond);
    int Frame() const { return frame_; }
    bool IsPaused() const { return paused_; }
    void SetPaused(bool paused);

    bool IsWindowShown(int32_t window) const;
    void OpenWindow(int32_t window);
    void CloseWindow(int32_t window);
    void ToggleWindow(int32_t window);

    // Logs the event, runs its host effect and queues it for the registered handlers.
    void SendKeyEvent(int32_t event, uint32_t value);
    // A mouse event at a point of a window (window pixels); true when a mouse row took it.
    bool Click(int32_t window, int x, int y, uint32_t flags);
    // Keys typed at the keyboard (syntax in host/Keyboard.h), fed one key change per frame; keys that
    // do not parse are logged and not typed.
    void TypeKeys(const std::string& keys);

    void WriteVariable(const std::string& name, double value);
    void* BlockAddress(const std::string& name) const;
    // Host services by name ("ITrafficInfo"); null removes one.
    void RegisterService(const std::string& name, void* service);

    // Gauges of one window in panel order.
    std::vector<const PlacedGauge*> WindowGauges(int32_t window) const;
    // The text of the topmost string element under a window point (window pixels), without its
    // trailing blanks; nothing when no string element lies there.
    std::optional<std::string> TextAt(int32_t window, int x, int y) const;

    // Runs module code; delivers the queued key events once the outermost call returns.
    template <typename F>
    auto CallModule(F&& f) {
        struct Depth {
            Host& host;
            explicit Depth(Host& h) : host(h) { ++host.depth_; }
            ~Depth() {
                if (--host.depth_ == 0) host.DeliverKeyEvents();
            }
        } depth(*this);
        return f();
    }

    // Panel-service entry points (also used by the static table).
    void RegisterBlock(void* address, int32_t type, const char* name);
    void UnregisterBlock(const char* name);
    void BindBlock(BindRecord* record, const char* name);
    bool RegisterKeyHandler(KeyEventHandler handler, void* user);
    bool UnregisterKeyHandler(KeyEventHandler handler, void* user);
    void* QueryService(const char* name) const;
    void SetVariableById(int32_t id, double value);

private:
    struct Handler {
        KeyEventHandler handler;
        void* user;
    };
    struct PendingEvent {
        int32_t event;
        uint32_t value;
    };

    void Serve(PlacedGauge& gauge, int32_t service);
    void UpdateElements(ElementHeader* element);
    void DeliverKeyEvents();
    void ServeWindow(int32_t window, int32_t service);

    EventLog events_;
    SimState state_{&events_};
    KeyEffects effects_;
    Traffic traffic_{&state_};
    HostKeyboard keyboard_;
    HostOffsetArea offsets_{&events_};
    GpsFlightPlan gpsPlan_;
    PanelServices services_{};
    PanelDefinition panel_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<std::unique_ptr<PlacedGauge>> gauges_;
    std::vector<PlacedGauge*> serveOrder_; // System gauges first, then panel order
    std::map<int32_t, bool> windows_;
    std::map<std::string, std::pair<void*, int32_t>> blocks_;
    std::map<std::string, void*> namedServices_;
    std::vector<Handler> handlers_;
    std::deque<PendingEvent> pending_;
    std::unique_ptr<Simulation> simulation_;
    double rate_ = kDefaultFrameRate;
    int frame_ = 0;
    int depth_ = 0;
    bool delivering_ = false;
    bool paused_ = false;
    bool running_ = false;
    plat::sys::LogSink previousSink_ = nullptr;
    plat::sys::ToneSink previousToneSink_ = nullptr;
    plat::sound::SoundSink previousSoundSink_ = nullptr;
};

} // namespace simhost
