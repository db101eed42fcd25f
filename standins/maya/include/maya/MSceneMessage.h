/*
 * Lets code subscribe to events around scene files, references, software rendering, plug-in
 * loading and the application's start and exit. addCallback() ties a function to one event and
 * returns an id, which goes to the removal methods inherited from MMessage.
 */
#pragma once
// Scene messages: callbacks around new, open, import, export, save.

#include <maya/MMessage.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MSceneMessage : public MMessage {
public:
    enum Message {
        kSceneUpdate = 0,
        kBeforeNew = 1,
        kAfterNew = 2,
        kBeforeImport = 3,
        kAfterImport = 4,
        kBeforeOpen = 5,
        kAfterOpen = 6,
        kBeforeFileRead = 7,
        kAfterFileRead = 8,
        kAfterSceneReadAndRecordEdits = 9,
        kBeforeExport = 10,
        // From here the values count up from kBeforeExport = 10: kExportStarted is 11,
        // kAfterExport 12, and so on to kLast at 40. An enumerator inserted in the middle would
        // shift the later ones and change their meaning for callers already compiled.
        kExportStarted,
        kAfterExport,
        kBeforeSave,
        kAfterSave,
        kBeforeCreateReference,
        kBeforeLoadReferenceAndRecordEdits,
        kAfterCreateReference,
        kAfterCreateReferenceAndRecordEdits,
        kBeforeRemoveReference,
        kAfterRemoveReference,
        kBeforeImportReference,
        kAfterImportReference,
        kBeforeExportReference,
        kAfterExportReference,
        kBeforeUnloadReference,
        kAfterUnloadReference,
        kBeforeLoadReference,
        kAfterLoadReference,
        kBeforeSoftwareRender,
        kAfterSoftwareRender,
        kBeforeSoftwareFrameRender,
        kAfterSoftwareFrameRender,
        kSoftwareRenderInterrupted,
        kMayaInitialized,
        kMayaExiting,
        kBeforePluginLoad,
        kAfterPluginLoad,
        kBeforePluginUnload,
        kAfterPluginUnload,
        kLast
    };

    static MCallbackId addCallback(Message msg, MMessage::MBasicFunction func,
                                   void* clientData = NULL, MStatus* ReturnStatus = NULL);
    static const char* className();
};

OPENMAYA_NAMESPACE_CLOSE
