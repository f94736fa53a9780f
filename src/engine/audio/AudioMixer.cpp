/*
 * Turns a tree of groups into linear gain and lets named parameters drive the groups' decibel
 * levels. Each group points to its parent, so a level is found by walking up to the master with
 * nothing cached: a SetFloat shows in the next linearVolume call. The mixer owns its groups and
 * they refer back to it weakly, so the two don't keep each other alive.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

float DecibelToLinear(float db) {
    // Written negated so that NaN also gives silence. Above the floor, -20 dB gives 0.1 and 0 dB
    // gives 1.
    if (!(db > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float LinearToDecibel(float linear) {
    if (!(linear > 0.0f)) return kSilenceDb;
    return std::max(kSilenceDb, 20.0f * std::log10(linear));
}

float AudioMixerGroup::linearVolume() const {
    float v = 1.0f;
    // Gains multiply along the chain: -20 dB under a -20 dB master gives 0.01, and one silent
    // ancestor silences the group.
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) v *= DecibelToLinear(g->volumeDb_);
    return v;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    // Set here because weak_from_this is still empty inside the constructor.
    mixer->groups_.front()->mixer_ = mixer;
    return mixer;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", "Master"));
}

AudioMixerGroupRef AudioMixer::AddGroup(std::string groupName, std::string_view parent) {
    // Names are unique across the whole mixer, not per parent.
    if (auto existing = FindGroup(groupName)) {
        Log::Error("AudioMixer " + name_ + ": group " + groupName + " added twice");
        return existing;
    }
    AudioMixerGroupRef p = parent.empty() ? master() : FindGroup(parent);
    if (!p) {
        Log::Error("AudioMixer " + name_ + ": no parent group " + std::string(parent) + " for " + groupName);
        p = master();
    }
    // Built before groupName is moved from below.
    std::string path = p->path() + "/" + groupName;
    auto g = std::make_shared<AudioMixerGroup>(std::move(groupName), std::move(path));
    g->parent_ = p;
    g->mixer_ = weak_from_this();
    groups_.push_back(g);
    return g;
}

AudioMixerGroupRef AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& g : groups_)
        if (g->name() == groupName) return g;
    return nullptr;
}

std::vector<AudioMixerGroupRef> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroupRef> out;
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

AudioMixer::Param* AudioMixer::FindParam(std::string_view paramName) {
    for (Param& p : params_)
        if (p.name == paramName) return &p;
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string paramName, float defaultValue, std::string_view volumeOfGroup) {
    if (paramName.empty() || FindParam(paramName)) {
        Log::Error("AudioMixer " + name_ + ": parameter '" + paramName + "' is empty or exposed twice");
        return false;
    }
    AudioMixerGroup* group = nullptr;
    if (!volumeOfGroup.empty()) {
        auto g = FindGroup(volumeOfGroup);
        if (!g) {
            Log::Error("AudioMixer " + name_ + ": no group " + std::string(volumeOfGroup) + " for " + paramName);
            return false;
        }
        // A raw pointer is enough, since groups_ never drops a group.
        group = g.get();
        // Exposing a group's volume overwrites its current level with the default at once.
        group->volumeDb_ = defaultValue;
    }
    params_.push_back({std::move(paramName), defaultValue, defaultValue, group});
    return true;
}

bool AudioMixer::SetFloat(std::string_view paramName, float value) {
    Param* p = FindParam(paramName);
    if (!p || !std::isfinite(value)) return false;
    p->value = value;
    if (p->group) p->group->volumeDb_ = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view paramName, float& value) const {
    for (const Param& p : params_) {
        if (p.name == paramName) {
            value = p.value;
            return true;
        }
    }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view paramName) {
    Param* p = FindParam(paramName);
    if (!p) return false;
    // Goes through SetFloat so that a driven group returns to the default too.
    return SetFloat(paramName, p->defaultValue);
}

}  // namespace engine
