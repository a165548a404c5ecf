// Where the aircraft systems post their warnings and memos: the engine/warning display's two lists.
// A record stays owned by the aircraft systems; the lists only point at it.
#pragma once

class EcamMessage;

class EcamMessageSink {
public:
    virtual void AddWarning(EcamMessage* message) = 0;
    virtual void RemoveWarning(EcamMessage* message) = 0;
    virtual void AddMemo(EcamMessage* message) = 0;
    virtual void RemoveMemo(EcamMessage* message) = 0;

protected:
    ~EcamMessageSink() = default;
};
