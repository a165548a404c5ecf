// The cabin-crew announcements. For now the object exists and takes part in the frame chain; the
// announcements come with the sound layer.
#pragma once

class CrewAnnouncer {
public:
    CrewAnnouncer() = default;

    void Update() {}
};
