#include "platform/sound/OpenAlOutput.h"

#include "platform/sound/SoundBuffer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace plat::sound {
namespace {

// 16-bit wave data is little-endian; OpenAL takes it in the machine's order.
static_assert(std::endian::native == std::endian::little);

// What OpenAL Soft calls the output it opens when no backend has a device.
constexpr const char* kSilentDeviceName = "No Output";

// One render asks for at most this many frames at a time, so a long advance needs no large
// intermediate mix.
constexpr size_t kRenderChunk = 4096;

double Gain(int32_t hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

// The pan attenuates the far channel by |pan| hundredths of a decibel. Under a constant-power pan
// law a source at azimuth a has far/near = tan(45 deg - |a|/2); the azimuth that gives the pan's
// ratio follows. Negative is to the left.
double PanAzimuth(int32_t pan) {
    const double ratio = Gain(-std::abs(pan));
    const double azimuth = std::numbers::pi / 2 - 2.0 * std::atan(ratio);
    return pan < 0 ? -azimuth : azimuth;
}

ALenum BufferFormat(const WaveFormat& f) {
    if (f.channels == 1) return f.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return f.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

int16_t ToPcm16(float v) {
    return static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
}

} // namespace

struct OpenAlOutput::State {
    struct Voice {
        const SoundBuffer* owner = nullptr;
        ALuint source = 0;
        uint64_t generation = 0; // of the data attached; 0 for none
    };
    struct Upload {
        uint64_t generation = 0;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr; // set on a loopback device
    bool directChannels = false;
    int channels = 2;
    int rate = 22050;
    std::vector<Voice> voices;
    std::vector<Upload> uploads;

    ~State() {
        if (context) {
            for (const Voice& v : voices) alDeleteSources(1, &v.source);
            for (const Upload& u : uploads) alDeleteBuffers(1, &u.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    bool MakeContext(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) return false;
        // Sound positions only pan; nothing is far away.
        alDistanceModel(AL_NONE);
        directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
        alGetError();
        return true;
    }

    Voice* Find(const SoundBuffer& buffer) {
        for (Voice& v : voices)
            if (v.owner == &buffer) return &v;
        return nullptr;
    }

    Voice* FindOrCreate(const SoundBuffer& buffer) {
        if (Voice* v = Find(buffer)) return v;
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return nullptr;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        voices.push_back({&buffer, source, 0});
        return &voices.back();
    }

    // The OpenAL buffer that holds this generation of the data, made when no source holds it yet.
    ALuint UploadFor(const SoundBuffer& buffer) {
        const uint64_t generation = buffer.DataGeneration();
        for (const Upload& u : uploads)
            if (u.generation == generation) return u.buffer;
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        const WaveFormat& f = buffer.Format();
        const auto data = buffer.Data();
        alBufferData(id, BufferFormat(f), data.data(), static_cast<ALsizei>(data.size()),
                     static_cast<ALsizei>(f.samplesPerSec));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        uploads.push_back({generation, id});
        return id;
    }

    // Data that no source holds any more (an old generation, a buffer gone) is given back.
    void Sweep() {
        std::erase_if(uploads, [&](const Upload& u) {
            for (const Voice& v : voices)
                if (v.generation == u.generation) return false;
            alDeleteBuffers(1, &u.buffer);
            return true;
        });
    }

    void ApplyControls(const Voice& v, const SoundBuffer& buffer) const {
        const WaveFormat& f = buffer.Format();
        alSourcef(v.source, AL_GAIN, static_cast<ALfloat>(Gain(buffer.Volume())));
        const double frequency = buffer.Frequency() ? buffer.Frequency() : f.samplesPerSec;
        alSourcef(v.source, AL_PITCH, static_cast<ALfloat>(frequency / f.samplesPerSec));
        // A stereo wave keeps its channels as recorded; only a mono one has a position to pan.
        if (f.channels == 1) {
            const double azimuth = PanAzimuth(buffer.Pan());
            alSource3f(v.source, AL_POSITION, static_cast<ALfloat>(std::sin(azimuth)), 0.0f,
                       static_cast<ALfloat>(-std::cos(azimuth)));
        } else if (directChannels) {
            alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        }
    }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<State> state) : s_(std::move(state)) {}

OpenAlOutput::~OpenAlOutput() = default;

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice() {
    auto s = std::make_unique<State>();
    s->device = alcOpenDevice(nullptr);
    if (!s->device) return nullptr;
    const ALCchar* name = alcGetString(s->device, ALC_DEVICE_SPECIFIER);
    if (name && std::strcmp(name, kSilentDeviceName) == 0) return nullptr;
    if (!s->MakeContext(nullptr)) return nullptr;
    ALCint value = 0;
    alcGetIntegerv(s->device, ALC_FREQUENCY, 1, &value);
    if (value > 0) s->rate = value;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(s)));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int channels, int samplesPerSec) {
    if ((channels != 1 && channels != 2) || samplesPerSec <= 0) return nullptr;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto s = std::make_unique<State>();
    s->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !s->render) return nullptr;
    s->device = open(nullptr);
    if (!s->device) return nullptr;
    const ALCint layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    // Float, so that nothing of OpenAL's own dithering or limiting gets into the mix: the same calls
    // render the same samples on every run.
    if (!supported(s->device, samplesPerSec, layout, ALC_FLOAT_SOFT)) return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 layout,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 samplesPerSec,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
#ifdef ALC_OUTPUT_LIMITER_SOFT
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
#endif
                                 0};
    if (!s->MakeContext(attributes)) return nullptr;
    s->channels = channels;
    s->rate = samplesPerSec;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(s)));
}

bool OpenAlOutput::IsLoopback() const { return s_->render != nullptr; }
int OpenAlOutput::Channels() const { return s_->channels; }
int OpenAlOutput::Rate() const { return s_->rate; }

Result OpenAlOutput::Play(const SoundBuffer& buffer) {
    State::Voice* v = s_->FindOrCreate(buffer);
    if (!v) return kFail;
    if (v->generation != buffer.DataGeneration()) {
        alSourceStop(v->source);
        alSourcei(v->source, AL_BUFFER, 0);
        v->generation = 0;
        const ALuint data = s_->UploadFor(buffer);
        if (data) {
            alSourcei(v->source, AL_BUFFER, static_cast<ALint>(data));
            v->generation = buffer.DataGeneration();
        }
        s_->Sweep();
        if (!data) return kFail;
    }
    s_->ApplyControls(*v, buffer);
    alSourcei(v->source, AL_LOOPING, buffer.IsLooping() ? AL_TRUE : AL_FALSE);
    alGetError();
    alSourcePlay(v->source);
    return alGetError() == AL_NO_ERROR ? kOk : kFail;
}

void OpenAlOutput::Stop(const SoundBuffer& buffer) {
    if (const State::Voice* v = s_->Find(buffer)) alSourceStop(v->source);
}

void OpenAlOutput::Apply(const SoundBuffer& buffer) {
    if (const State::Voice* v = s_->Find(buffer)) s_->ApplyControls(*v, buffer);
}

bool OpenAlOutput::IsPlaying(const SoundBuffer& buffer) const {
    const State::Voice* v = s_->Find(buffer);
    if (!v) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlOutput::Forget(const SoundBuffer& buffer) {
    const State::Voice* v = s_->Find(buffer);
    if (!v) return;
    alSourceStop(v->source);
    alDeleteSources(1, &v->source);
    std::erase_if(s_->voices, [&](const State::Voice& other) { return other.owner == &buffer; });
    s_->Sweep();
}

void OpenAlOutput::Render(size_t frames, std::vector<int16_t>& out) {
    if (!s_->render) return;
    std::vector<float> mix;
    while (frames > 0) {
        const size_t n = std::min(frames, kRenderChunk);
        mix.resize(n * static_cast<size_t>(s_->channels));
        s_->render(s_->device, mix.data(), static_cast<ALCsizei>(n));
        for (float v : mix) out.push_back(ToPcm16(v));
        frames -= n;
    }
}

} // namespace plat::sound
