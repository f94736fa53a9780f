#pragma once
// A mixer: named groups that sources send to, and exposed parameters in decibels. A parameter
// exposed as a group's volume sets that group's level, which AudioSource::effectiveVolume reads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// -80 dB and below is silence, as mixers treat it.
constexpr float kSilenceDb = -80.0f;
float DecibelToLinear(float db);
// 0 or less gives kSilenceDb.
float LinearToDecibel(float linear);

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    // "Master/SFX" style path from the mixer's master group.
    const std::string& path() const { return path_; }
    // Empty once the mixer is gone (a group may outlive it in the sources that use it).
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    float volumeDb() const { return volumeDb_; }
    // This group's level times its parents' levels, linear.
    float linearVolume() const;

private:
    friend class AudioMixer;
    std::string name_;
    std::string path_;
    std::weak_ptr<AudioMixer> mixer_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

using AudioMixerGroupRef = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // Mixers are shared by the objects that use them, so they are made through Create.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    // The master group, present from the start.
    AudioMixerGroupRef master() const { return groups_.front(); }
    // A group under `parent` (master when empty). A duplicate name is logged and the existing
    // group returned.
    AudioMixerGroupRef AddGroup(std::string groupName, std::string_view parent = {});
    AudioMixerGroupRef FindGroup(std::string_view groupName) const;
    // Groups whose path contains `subPath` ("SFX" finds "Master/SFX"), in creation order.
    std::vector<AudioMixerGroupRef> FindMatchingGroups(std::string_view subPath) const;

    // An exposed parameter; with a group it drives that group's volume.
    bool ExposeParameter(std::string paramName, float defaultValue = 0.0f, std::string_view volumeOfGroup = {});
    // False (and nothing changes) when the parameter is not exposed.
    bool SetFloat(std::string_view paramName, float value);
    bool GetFloat(std::string_view paramName, float& value) const;
    bool ClearFloat(std::string_view paramName);

private:
    struct Param {
        std::string name;
        float value;
        float defaultValue;
        AudioMixerGroup* group;
    };
    Param* FindParam(std::string_view paramName);

    std::string name_;
    std::vector<AudioMixerGroupRef> groups_;
    std::vector<Param> params_;
};

}  // namespace engine
