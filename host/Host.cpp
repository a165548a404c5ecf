/*
 * Runs gauge modules the way a simulator's panel does. Modules reach the host through a table of
 * plain functions that forward to the one current Host; the host reaches them through gauge
 * callbacks, mouse rows and key handlers. LoadPanel places the gauges, Start connects them, each
 * RunFrame advances the simulated state and then updates the gauges with their element trees, and
 * Stop shuts them down in reverse order. Key events, window changes and changed variables are
 * entered in the event log as they happen.
 */
#include "host/Host.h"

#include "host/EngineStartKeyEffects.h"
#include "host/HelpTexts.h"
#include "host/HighLiftKeyEffects.h"
#include "host/LandingGearKeyEffects.h"
#include "host/LineReader.h"
#include "host/flight/Simulation.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace simhost {
namespace {

// The sinks and panel services are plain functions with no argument that could name a host, so
// they find it here. That is why only one host can exist at a time.
Host* g_host = nullptr;

std::string Hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", value);
    return buffer;
}

// Six significant digits, so 1234567 is logged as 1.23457e+06 and two values that differ further
// down look the same in the log.
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

void LogSink(plat::sys::LogLevel level, const std::string& text) {
    // Info lines go to the event log alone; warnings and errors also go to stderr, and do so even
    // when there is no host to log them.
    if (level != plat::sys::LogLevel::Info) std::fprintf(stderr, "%s\n", text.c_str());
    if (!g_host) return;
    const char* tag = level == plat::sys::LogLevel::Error ? "error: " : level == plat::sys::LogLevel::Warning ? "warning: " : "";
    g_host->Events().Append(EventKind::Log, tag + text);
}

void ToneSink(int frequencyHz, int durationMs) {
    if (g_host) g_host->Events().Append(EventKind::Tone, std::to_string(frequencyHz) + " " + std::to_string(durationMs));
}

void SoundSink(const plat::sound::SoundEvent& event) {
    if (g_host)
        g_host->Events().Append(EventKind::Sound, std::string(plat::sound::SoundEventKindName(event.kind)) + " " +
                                                      event.name + " " + std::to_string(event.volume));
}

// The panel-service table: every entry forwards to the current host, and does nothing without one.
PanelServices MakeServices() {
    PanelServices s{};
    s.is_panel_window_visible = [](int32_t window) { return g_host && g_host->IsWindowShown(window); };
    // The element services have nothing to do here: the host draws every element list each frame.
    s.element_install = [](ElementHeader*) {};
    s.element_initialize = [](ElementHeader*) {};
    s.element_update = [](ElementHeader*) {};
    s.element_generate = [](ElementHeader*) {};
    s.element_draw = [](ElementHeader* list) {
        if (list) list->image_flags &= ~IMAGE_ON_SCREEN;
    };
    s.element_kill = [](ElementHeader*) {};
    s.element_erase = [](ElementHeader*) {};
    s.toggle_panel_window = [](int32_t window) {
        if (g_host) g_host->ToggleWindow(window);
    };
    s.close_panel_window = [](int32_t window) {
        if (g_host) g_host->CloseWindow(window);
    };
    s.send_key_event = [](int32_t event, uint32_t value) {
        if (g_host) g_host->SendKeyEvent(event, value);
    };
    // Both entries share one function, so a triggered event is logged, applied and delivered
    // exactly like a sent one.
    s.trigger_key_event = s.send_key_event;
    s.register_block = [](void* address, int32_t type, const char* name) {
        if (g_host) g_host->RegisterBlock(address, type, name);
    };
    s.unregister_block = [](const char* name) {
        if (g_host) g_host->UnregisterBlock(name);
    };
    s.bind_block = [](BindRecord* record, const char* name) {
        if (g_host) g_host->BindBlock(record, name);
    };
    s.refresh_token = [](TokenRecord* record) {
        if (g_host && record) g_host->State().Refresh(*record);
    };
    s.check_named_variable = [](const char* name) {
        return g_host && name ? g_host->State().CheckVariable(name) : 0;
    };
    s.register_named_variable = [](const char* name) {
        return g_host && name ? g_host->State().RegisterVariable(name) : 0;
    };
    s.get_named_variable = [](int32_t id) { return g_host ? g_host->State().GetVariable(id) : 0.0; };
    s.set_named_variable = [](int32_t id, double value) {
        if (g_host) g_host->SetVariableById(id, value);
    };
    s.execute_calculator_code = [](const char* code, double* number, int32_t* integer, const char** text) {
        if (!g_host) return false;
        return g_host->State().Evaluate(code, number, integer, text);
    };
    s.query_service = [](const char* name) { return g_host ? g_host->QueryService(name) : nullptr; };
    s.register_key_event_handler = [](KeyEventHandler handler, void* user) {
        return g_host && g_host->RegisterKeyHandler(handler, user);
    };
    s.unregister_key_event_handler = [](KeyEventHandler handler, void* user) {
        return g_host && g_host->UnregisterKeyHandler(handler, user);
    };
    return s;
}

// The right and bottom edges are outside: a row at x 10 with width 5 holds 10 to 14, so two rows
// side by side never both hold a point.
bool Inside(const MouseRow& row, int x, int y) {
    return x >= row.x && y >= row.y && x < row.x + row.width && y < row.y + row.height;
}

// A row must share at least one flag with the event and have something to do, a callback or a key
// event; otherwise the search passes over it.
bool Takes(const MouseRow& row, uint32_t flags) {
    return (row.event_flags & flags) != 0 && (row.callback || row.key_event != 0);
}

// Bounds the scan of a mouse table, which otherwise ends only at its MOUSE_END row.
constexpr int kMaxMouseRows = 4096;

// The row that takes a mouse event at a design point: the first area that contains the point, or
// the last of its sub-areas that contains it and takes the event.
const MouseRow* HitTest(const MouseRow* rows, int x, int y, uint32_t flags) {
    if (!rows) return nullptr;
    for (int i = 0; i < kMaxMouseRows && rows[i].kind != MOUSE_END; ++i) {
        if (rows[i].kind != MOUSE_AREA || !Inside(rows[i], x, y)) continue;
        const MouseRow* best = Takes(rows[i], flags) ? &rows[i] : nullptr;
        // Sub-areas follow their area directly, up to its end row or the next area. Their
        // coordinates are tested against the same design point, so they are not relative to the
        // area.
        for (int j = i + 1; j < kMaxMouseRows && rows[j].kind != MOUSE_END && rows[j].kind != MOUSE_AREA_END &&
                            rows[j].kind != MOUSE_AREA;
             ++j) {
            if (rows[j].kind == MOUSE_CHILD && Inside(rows[j], x, y) && Takes(rows[j], flags)) best = &rows[j];
        }
        // An area that holds the point but has no taker for this event does not end the search; a
        // later area that overlaps it may still take the event.
        if (best) return best;
    }
    return nullptr;
}

// The tooltip of the first area that holds the point: its text, the host's text of its help number, or
// empty for an area with neither; nothing when no area holds the point.
std::optional<std::string> Tooltip(const MouseRow* rows, int x, int y) {
    if (!rows) return std::nullopt;
    for (int i = 0; i < kMaxMouseRows && rows[i].kind != MOUSE_END; ++i) {
        if (rows[i].kind != MOUSE_AREA || !Inside(rows[i], x, y)) continue;
        // Event flags play no part here: the first area holding the point decides, even if it
        // would take no click.
        for (int j = i + 1; j < kMaxMouseRows && rows[j].kind != MOUSE_END && rows[j].kind != MOUSE_AREA_END &&
                            rows[j].kind != MOUSE_AREA;
             ++j)
            if (rows[j].kind == MOUSE_TOOLTIP && rows[j].data) return static_cast<const char*>(rows[j].data);
        if (rows[i].help_id == 0) return "";
        // Help number 43790 gives "Autopilot 1 Master Switch"; a number missing from the table,
        // say 50000, gives "help 50000", so the log still shows which one was asked for.
        const char* help = HelpText(rows[i].help_id);
        return help ? help : "help " + std::to_string(rows[i].help_id);
    }
    return std::nullopt;
}

} // namespace

Host::Host() {
    // Checked before anything is installed, so a refused second host leaves the running one and
    // its sinks untouched.
    if (g_host) throw std::logic_error("another host is already running");
    g_host = this;
    services_ = MakeServices();
    previousSink_ = plat::sys::SetLogSink(&LogSink);
    previousToneSink_ = plat::sys::SetToneSink(&ToneSink);
    previousSoundSink_ = plat::sound::Mixer::SetSink(&SoundSink);
    // Registered at construction, so the block can already be bound when the first gauge is
    // connected. Its address stays the same when the plan is replaced.
    RegisterBlock(gpsPlan_.BlockAddress(), 0, kGpsPlanBlockName);
}

Host::~Host() {
    // The order matters. Gauges are stopped while g_host is still set, because their callbacks use
    // the services. The placed gauges go before the modules whose headers they were built from,
    // and g_host is cleared last so that log lines from the teardown still find the event log.
    if (running_) Stop();
    gauges_.clear();
    modules_.clear();
    plat::sys::SetLogSink(previousSink_);
    plat::sys::SetToneSink(previousToneSink_);
    plat::sound::Mixer::SetSink(previousSoundSink_);
    g_host = nullptr;
}

Host* Host::Current() { return g_host; }

void Host::Record(EventKind kind, std::string text) {
    if (g_host) g_host->Events().Append(kind, std::move(text));
}

void Host::AttachModule(const std::string& name, LinkageTable* linkage, ImportTableRecord* imports) {
    modules_.push_back(Module::Attach(name, linkage, imports, &services_));
}

void Host::LoadPanel(const PanelDefinition& panel) {
    panel_ = panel;
    for (const WindowDefinition& window : panel.windows) windows_[window.id] = window.shown;
    for (const GaugePlacement& placement : panel.gauges) {
        // A module attached earlier under the same name is used as it is; only a name not found
        // among modules_ is loaded from the Gauges folder, and later gauges of that module then
        // share it.
        Module* module = nullptr;
        for (auto& loaded : modules_)
            if (loaded->Name() == placement.module) module = loaded.get();
        if (!module) {
            try {
                modules_.push_back(Module::Load(placement.module,
                                                plat::files::Resolve("Gauges\\" + placement.module + ".so"),
                                                &services_));
            } catch (const LoadError& error) {
                // The load error is rethrown with the place in the panel definition that asked for
                // the module, so the message leads to the entry to correct.
                throw FormatError(placement.where + ": " + error.what());
            }
            module = modules_.back().get();
        }
        const GaugeHeader* gauge = module->FindGauge(placement.gauge);
        if (!gauge)
            throw FormatError(placement.where + ": module " + placement.module + " has no gauge \"" +
                              placement.gauge + "\"");
        gauges_.push_back(std::make_unique<PlacedGauge>(*gauge, placement));
    }
    // System gauges come first, and within each group the panel's order is kept. The raw pointers
    // stay valid when gauges_ grows, because it holds the gauges through unique_ptr.
    serveOrder_.clear();
    for (auto& gauge : gauges_)
        if (gauge->IsSystem()) serveOrder_.push_back(gauge.get());
    for (auto& gauge : gauges_)
        if (!gauge->IsSystem()) serveOrder_.push_back(gauge.get());
}


void Host::Serve(PlacedGauge& gauge, int32_t service) {
    GaugeHeader* header = gauge.Header();
    if (header->callback) CallModule([&] { header->callback(header, service, 0); });
}

void Host::Start() {
    if (running_) return;
    running_ = true;
    // The host's own traffic, unless a test has put a service of its own in place.
    if (!QueryService(kTrafficInfoServiceName)) RegisterService(kTrafficInfoServiceName, &traffic_);
    events_.SetFrame(frame_);
    // Each service is a pass of its own: all CONNECT calls are over before the first PRE_INSTALL,
    // so a gauge can use there what a later gauge registered while connecting.
    for (PlacedGauge* gauge : serveOrder_) Serve(*gauge, SERVICE_CONNECT);
    for (PlacedGauge* gauge : serveOrder_) Serve(*gauge, SERVICE_PRE_INSTALL);
    for (PlacedGauge* gauge : serveOrder_)
        if (IsWindowShown(gauge->Placement().window)) Serve(*gauge, SERVICE_PANEL_OPEN);
}

void Host::RunFrame() {
    if (!running_) Start();
    ++frame_;
    events_.SetFrame(frame_);
    if (!paused_) {
        // Simulation time moves on before any gauge is served, so all gauges of a frame read the
        // same new time. At 20 frames per second each frame adds 1 / 20 = 0.05 s.
        state_.SetToken(TOKEN_SIMULATION_TIME, state_.TokenNumber(TOKEN_SIMULATION_TIME) + 1.0 / rate_);
        // A loaded aircraft's simulation takes the place of the three simple steppers; running
        // both would move the same values twice. Without one, at 0.05 s a frame and full hydraulic
        // power, the flaps travel 1.5 x 0.05 = 0.075 degrees per frame and need 134 frames from 0
        // to 10 degrees.
        if (simulation_) {
            simulation_->Step(1.0 / rate_);
        } else {
            StepHighLift(*this, 1.0 / rate_);
            StepEngines(*this, 1.0 / rate_);
            StepLandingGear(*this, 1.0 / rate_);
        }
    }
    // Sounds play on in real time, paused or not.
    plat::sound::Mixer::Advance(1.0 / rate_);
    keyboard_.FeedNext();
    for (PlacedGauge* gauge : serveOrder_) {
        // System gauges are served even when their window is hidden. The test is made as each
        // gauge's turn comes, so a window opened by an earlier gauge is already updated in this
        // frame.
        if (!gauge->IsSystem() && !IsWindowShown(gauge->Placement().window)) continue;
        Serve(*gauge, SERVICE_PRE_UPDATE);
        Serve(*gauge, SERVICE_PRE_DRAW);
        // The element tree comes after PRE_DRAW, so its callbacks see the values the gauge has
        // just prepared.
        if (ElementHeader* root = gauge->Header()->elements) CallModule([&] { UpdateElements(root); });
    }
}

void Host::UpdateElements(ElementHeader* element) {
    // Parents are evaluated before their children. What the callback's result means depends on the
    // kind: an image number for an icon, an angle for a needle; for other kinds it is ignored
    // here.
    if (element->callback) {
        double result = element->callback(element);
        // The range is tested before the cast, since converting a double that does not fit an
        // int32_t is undefined. 2.9 selects image 2; NaN, infinity or 1e9 gives -1.
        if (element->kind == ELEMENT_ICON)
            element->image_index = std::isfinite(result) && std::fabs(result) < 1e9 ? static_cast<int32_t>(result) : -1;
        // A needle whose angle is not a number keeps its last one.
        if (element->kind == ELEMENT_NEEDLE && std::isfinite(result)) element->angle = std::fmod(result, 360.0);
    }
    // Set again on every update, because the element_draw service clears the flag on the list it
    // is given.
    element->image_flags |= IMAGE_ON_SCREEN;
    if (element->children)
        for (ElementHeader* const* child = element->children; *child; ++child) UpdateElements(*child);
}

void Host::Stop() {
    if (!running_) return;
    // The reverse of the start order, so system gauges, connected first, are disconnected last and
    // the others can still use them while they shut down.
    std::vector<PlacedGauge*> order(serveOrder_.rbegin(), serveOrder_.rend());
    for (PlacedGauge* gauge : order) Serve(*gauge, SERVICE_PRE_KILL);
    for (PlacedGauge* gauge : order) Serve(*gauge, SERVICE_DISCONNECT);
    // Cleared only after the last callback: until then ServeWindow still passes on the closing of
    // a window that a gauge asks for while shutting down.
    running_ = false;
}

void Host::LoadAircraft(const AircraftFigures& figures) {
    simulation_ = std::make_unique<Simulation>(*this, figures);
}

void Host::SetFrameRate(double framesPerSecond) {
    // RunFrame divides by the rate, so zero, a negative number, NaN or infinity is ignored and the
    // old rate stays.
    if (std::isfinite(framesPerSecond) && framesPerSecond > 0) rate_ = framesPerSecond;
}

void Host::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    events_.Append(EventKind::Log, paused ? "simulation paused" : "simulation running");
}

bool Host::IsWindowShown(int32_t window) const {
    // A window the panel never listed and nobody opened counts as hidden, and asking about it adds
    // no entry.
    auto it = windows_.find(window);
    return it != windows_.end() && it->second;
}

void Host::ServeWindow(int32_t window, int32_t service) {
    if (!running_) return;
    for (PlacedGauge* gauge : serveOrder_)
        if (gauge->Placement().window == window) Serve(*gauge, service);
}

void Host::OpenWindow(int32_t window) {
    if (IsWindowShown(window)) return;
    // The state changes before the gauges are told, so a callback that asks sees the window as
    // open, and one that opens it again returns at once instead of recursing. CloseWindow keeps
    // the same order.
    windows_[window] = true;
    events_.Append(EventKind::Window, std::to_string(window) + " open");
    ServeWindow(window, SERVICE_PANEL_OPEN);
}

void Host::CloseWindow(int32_t window) {
    if (!IsWindowShown(window)) return;
    windows_[window] = false;
    events_.Append(EventKind::Window, std::to_string(window) + " close");
    ServeWindow(window, SERVICE_PANEL_CLOSE);
}

void Host::ToggleWindow(int32_t window) {
    if (IsWindowShown(window))
        CloseWindow(window);
    else
        OpenWindow(window);
}

void Host::SendKeyEvent(int32_t event, uint32_t value) {
    events_.Append(EventKind::Key, Hex(static_cast<uint32_t>(event)) + " " + std::to_string(value));
    // The effect on the simulator's state comes at once, so a module that sends an event can read
    // the result on its next line. Key handlers wait: while depth_ is not zero the event stays in
    // pending_, and it is delivered later in the order sent.
    effects_.Apply(*this, event, value);
    pending_.push_back({event, value});
    if (depth_ == 0) DeliverKeyEvents();
}

void Host::DeliverKeyEvents() {
    // An event sent by a handler ends up here again and returns; it is already at the end of
    // pending_, and the loop below, still running, delivers it in turn without nesting.
    if (delivering_) return;
    delivering_ = true;
    while (!pending_.empty()) {
        PendingEvent event = pending_.front();
        pending_.pop_front();
        // A handler may register or unregister handlers; this event goes to those registered now.
        std::vector<Handler> handlers = handlers_;
        // Calling from the copy keeps the loop valid while handlers_ changes. A handler removed
        // during this event is still called for it if its turn had not come.
        for (const Handler& h : handlers) CallModule([&] { return h.handler(event.event, event.value, h.user); });
    }
    delivering_ = false;
}

bool Host::Click(int32_t window, int x, int y, uint32_t flags) {
    if (!IsWindowShown(window)) {
        events_.Append(EventKind::Input, "click on window " + std::to_string(window) + " that is not shown");
        return false;
    }
    bool tooltipShown = false;
    // Gauges placed later lie on top, so the search runs backwards. A gauge without a row for the
    // event lets it through to the one beneath.
    for (auto it = gauges_.rbegin(); it != gauges_.rend(); ++it) {
        PlacedGauge& gauge = **it;
        const GaugePlacement& p = gauge.Placement();
        if (p.window != window || x < p.x || y < p.y || x >= p.x + p.width || y >= p.y + p.height) continue;
        // Panel pixels become design units: with the gauge at x 100 and a scale of 2, a click at
        // 151 gives 51 / 2 = 25.5, rounded down to 25.
        int dx = static_cast<int>(std::floor((x - p.x) / gauge.ScaleX()));
        int dy = static_cast<int>(std::floor((y - p.y) / gauge.ScaleY()));
        // Moving over an area shows the tooltip of the topmost one, as the simulator does under the
        // pointer.
        if ((flags & MOUSE_MOVE) && !tooltipShown) {
            // An empty text counts as found as well: an area without a tooltip hides those of the
            // gauges beneath it, and nothing is logged.
            if (const std::optional<std::string> tip = Tooltip(gauge.MouseRows(), dx, dy)) {
                tooltipShown = true;
                if (!tip->empty()) events_.Append(EventKind::Tooltip, std::string(gauge.Header()->name) + ": " + *tip);
            }
        }
        const MouseRow* row = HitTest(gauge.MouseRows(), dx, dy, flags);
        if (!row) continue;
        if (row->callback) {
            // The callback gets the point relative to the row that took the event, which may be a
            // sub-area rather than the area around it.
            PixPoint point{dx - row->x, dy - row->y};
            CallModule([&] { return row->callback(&point, flags); });
        }
        // A row may have both a callback and a key event; then both happen, the callback first,
        // and the event carries the value 0.
        if (row->key_event != 0) SendKeyEvent(static_cast<int32_t>(row->key_event), 0);
        return true;
    }
    return false;
}

void Host::TypeKeys(const std::string& keys) {
    try {
        // Refused input is logged instead of thrown on, so the caller carries on; the plain entry
        // is written only once the keyboard has accepted the keys.
        keyboard_.Type(keys);
        events_.Append(EventKind::Input, "type \"" + keys + "\"");
    } catch (const std::invalid_argument& e) {
        events_.Append(EventKind::Input, "type \"" + keys + "\" refused: " + e.what());
    }
}

void Host::WriteVariable(const std::string& name, double value) {
    // Going through the id gives this write the same logging as one made by a module.
    SetVariableById(state_.RegisterVariable(name), value);
}

void Host::SetVariableById(int32_t id, double value) {
    const std::string* name = state_.VariableName(id);
    if (!name) {
        events_.Append(EventKind::Log, "write to unknown named variable id " + std::to_string(id) + " ignored");
        return;
    }
    // Logged when the value changes: the modules write some variables every frame, unchanged.
    const double previous = state_.GetVariable(id);
    // This and the previous value must be read before SetVariable. The first write is logged
    // whatever its value, so writing 5, 5, 6 logs the first 5 and the 6. NaN after NaN counts as
    // unchanged, although NaN never equals itself.
    const bool logged = state_.IsVariableWritten(id);
    state_.SetVariable(id, value);
    if (!logged || !(previous == value || (std::isnan(previous) && std::isnan(value))))
        events_.Append(EventKind::Variable, *name + " = " + Number(value));
}

void Host::RegisterBlock(void* address, int32_t type, const char* name) {
    if (!name) return;
    // The host keeps only the address, so the memory must outlive the registration. A second
    // registration under the same name replaces the first.
    blocks_[name] = {address, type};
}

void Host::UnregisterBlock(const char* name) {
    if (name) blocks_.erase(name);
}

void Host::BindBlock(BindRecord* record, const char* name) {
    if (!record) return;
    // The name is looked up once, now: an unknown name gives null, and the record does not follow
    // a block registered, replaced or removed later.
    record->pointer = name ? BlockAddress(name) : nullptr;
}

void* Host::BlockAddress(const std::string& name) const {
    auto it = blocks_.find(name);
    return it == blocks_.end() ? nullptr : it->second.first;
}

bool Host::RegisterKeyHandler(KeyEventHandler handler, void* user) {
    if (!handler) return false;
    // Function and user pointer together identify a handler. The same pair is refused, so no event
    // reaches it twice, while one function may serve several user pointers.
    for (const Handler& h : handlers_)
        if (h.handler == handler && h.user == user) return false;
    handlers_.push_back({handler, user});
    return true;
}

bool Host::UnregisterKeyHandler(KeyEventHandler handler, void* user) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.handler == handler && h.user == user; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
}

// A null service removes the name, so a later QueryService returns null for it.
void Host::RegisterService(const std::string& name, void* service) {
    if (service)
        namedServices_[name] = service;
    else
        namedServices_.erase(name);
}

void* Host::QueryService(const char* name) const {
    if (!name) return nullptr;
    auto it = namedServices_.find(name);
    return it == namedServices_.end() ? nullptr : it->second;
}

namespace {

// The last string element of the tree (drawn last, so on top) whose box holds the design point.
const ElementHeader* StringAt(const ElementHeader* element, double x, double y, int depth = 0) {
    // The depth limit ends the recursion in a tree nested deeper than 32 levels.
    if (!element || depth > 32) return nullptr;
    // Positions are relative to the parent, so each level subtracts its own offset: with a parent
    // at x 10 and its child at 5, a point at 18 becomes 8 and then 3. Children are searched even
    // when the point lies outside the parent's own box.
    const double ex = x - element->x, ey = y - element->y;
    const ElementHeader* found = nullptr;
    if (element->kind == ELEMENT_STRING && element->text && ex >= 0 && ey >= 0 && ex < element->width &&
        ey < element->height)
        found = element;
    if (element->children)
        for (ElementHeader* const* child = element->children; *child; ++child)
            if (const ElementHeader* inner = StringAt(*child, ex, ey, depth + 1)) found = inner;
    return found;
}

} // namespace

std::optional<std::string> Host::TextAt(int32_t window, int x, int y) const {
    for (auto it = gauges_.rbegin(); it != gauges_.rend(); ++it) {
        const PlacedGauge& gauge = **it;
        const GaugePlacement& p = gauge.Placement();
        if (p.window != window || x < p.x || y < p.y || x >= p.x + p.width || y >= p.y + p.height) continue;
        const ElementHeader* element =
            StringAt(gauge.Header()->elements, (x - p.x) / gauge.ScaleX(), (y - p.y) / gauge.ScaleY());
        // No string at this point of the gauge: the one beneath it is tried, in the same top-down
        // order as Click.
        if (!element) continue;
        // The length is limited by the text's capacity, with a negative one taken as 0, so a text
        // that fills its buffer without a terminator is not read past its end. Trailing blanks are
        // padding to the reader and are cut.
        std::string text(element->text, strnlen(element->text, std::max(element->text_capacity, 0)));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    return std::nullopt;
}

std::vector<const PlacedGauge*> Host::WindowGauges(int32_t window) const {
    // In panel order, so the topmost gauge is last. The gauges still belong to the host, and the
    // pointers are valid only as long as it keeps them.
    std::vector<const PlacedGauge*> list;
    for (const auto& gauge : gauges_)
        if (gauge->Placement().window == window) list.push_back(gauge.get());
    return list;
}

} // namespace simhost
