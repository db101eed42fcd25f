#pragma once
// Event messages: callbacks on Maya's named events.

#include <maya/MMessage.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MEventMessage : public MMessage {
public:
    static MCallbackId addEventCallback(const MString& eventName, MMessage::MBasicFunction func,
                                        void* clientData = NULL, MStatus* ReturnStatus = NULL);
    static void getEventNames(MStringArray& names);
    static const char* className();
};

OPENMAYA_NAMESPACE_CLOSE
