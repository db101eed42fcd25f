/*
 * Gives plug-ins static entry points to the host: running commands, moving the current time and
 * showing messages. Nothing needs an instance, since every method is static. The executeCommand
 * forms differ in the type of the second argument, which decides how the command's result comes
 * back.
 */
#pragma once
// Global host services: commands and user messages.

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTime.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MGlobal {
public:
    enum MMayaState { kBatch, kInteractive, kBaseUIMode, kLibraryApp };

    static MMayaState mayaState(MStatus* ReturnStatus = NULL);
    static MString mayaVersion();
    static int apiVersion();

    // An int variable as second argument selects the int& overload below and gets overwritten,
    // while a literal such as true lands here as displayEnabled.
    static MStatus executeCommand(const MString& command, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MString& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MStringArray& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, int& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, double& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    // The return value carries the result text, so success or failure is reported only through
    // ReturnStatus.
    static MString executeCommandStringResult(const MString& command, bool displayEnabled = false,
                                              bool undoEnabled = false,
                                              MStatus* ReturnStatus = NULL);
    static MStatus executeCommandOnIdle(const MString& command, bool displayEnabled = false);

    // Sets the current time, as the time slider does.
    static MStatus viewFrame(const MTime& time);
    // A plain number such as viewFrame(5) picks this overload, because int to double beats the
    // user-defined conversion to MTime.
    static MStatus viewFrame(double time);

    static void displayInfo(const MString& message);
    static void displayWarning(const MString& message);
    static void displayError(const MString& message);

    static const char* className();
};

OPENMAYA_NAMESPACE_CLOSE
