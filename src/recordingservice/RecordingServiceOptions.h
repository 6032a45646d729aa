#pragma once

#include "recordingservice/RecordingServiceSettings.h"

#include <string>

namespace orvex {

// Outcome of the options window's Test Connection: the text for an information box on Success, else for an error box.
struct ConnectionTest {
    bool success = false;
    std::string text; // "Succes!\n\r" + the service's product text, or "Error connecting!"
};

// The Test Connection result for a version.html answer: from the first "DVBViewer Recording Service" up to the
// first "</version>" after it (or the end); "Error connecting!" when the product text is missing.
ConnectionTest connectionTestFromAnswer(const std::string& answer);
// GET api/version.html with the window's current fields (IP, Port, UserName, Password); a failed request gives
// "Error connecting!". The settings' own Timeouts are not used.
ConnectionTest testRecordingServiceConnection(const RecordingServiceSettings& windowFields,
                                              const RecordingServiceTimeouts& timeouts = windowTimeouts());

// Outcome of Detect Clients: the new ClientsToUpdate text, or the failure text of the request.
struct DetectedClients {
    bool success = false;
    std::string clients; // the <target> names in answer order, joined by ","; may be empty
    std::string error;   // the request's failure text (never holds a credential) when not Success
};

// Every text between "<target>" and the following "</target>", in order, joined by ",".
std::string clientsFromAnswer(const std::string& answer);
// GET api/dvbcommand.html with the stored settings.
DetectedClients detectRecordingServiceClients(const RecordingServiceSettings& storedSettings,
                                              const RecordingServiceTimeouts& timeouts = windowTimeouts());

} // namespace orvex
