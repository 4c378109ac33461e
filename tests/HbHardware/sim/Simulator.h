// SPDX-License-Identifier: MIT
#pragma once

#include "SimCrypto.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <memory>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

namespace sim {

// The gadget as the client sees it, driven by a scenario: Core answers and the key
// exchange, desk values and moves, recorder records, firmware transfer, and faults.
//
// Scenario (a JSON object; every member may be left out):
//   "interfaceVersion": the answer to CoreInterfaceVersion (default 1); 0 makes a legacy
//       gadget that refuses that query, speaks the old names, takes the key on "" and
//       answers a get on "" with its firmware version (the Core's one read without a name).
//   "parameters": {wire name: value}, answers to get_parameter over built-in defaults
//       (CoreGadgetID "C0:FF:EE:00:00:01", CoreFirmwareVersion, CoreModules [Core, Desk,
//       Recorder, DFU], CoreManufactureCertificate, the desk's values, the sensors'; a given
//       CoreInterfaceVersion is answered in place of "interfaceVersion"); a
//       set_parameter stores its value. Unknown names are refused ("unknown_parameter").
//   "desk": {"step": mm per step (10), "interval": ms per step (20)}: DeskSitting and
//       DeskStanding move to the saved height, DeskMotion up/down/stop/reset moves by hand;
//       moves send DeskSitstandAction, DeskMotion, DeskHeight and DeskPosition events.
//       DeskSitstandAction is the step offered next: "pause" during a commanded move,
//       "manual_control" or "reset_desk" during those, at rest "to_standing" from the
//       lower half between the saved heights and "to_sitting" from the upper.
//       "reportWrites": "always" (default) reports every write of a saved height or of the
//       display units back as an event, and a move to the height the desk is at with the
//       events of a move that stops at once; "changes" reports only a value that differs from
//       the one held, as a gadget that already holds it sends nothing (such a move sends no
//       event at all). "motion": false sends no DeskMotion event, ever (heights, positions
//       and actions still go).
//       "moves": [{"after": ms from the key exchange, "to": mm}]: the desk moved with its own
//       controls, offering "manual_control" while it runs, with the events of any move.
//   "recorder": [records {"type", "date", "key", "record"}]: RecorderRecord hands out the
//       first, a set with its key removes it ("wrong_key" otherwise, "no_records" at the end).
//   "dfu": {"control", "version", "offset", "hash", "image" (Base64: the bytes an unfinished
//       transfer received), "rebootDelay" ms}: DfuControl and DfuData take a transfer; the
//       closing control write checks the image's SHA-256 against the announced hash
//       ("verify" when it differs), sets the new firmware number and reboots (the link closes).
//   "events": [{"after": ms, "from": "exchange" (default) or "accept", "argument", "value",
//       "event" (default "parameter_changed"), "plain": true to skip the encryption,
//       "raw": text sent as it stands instead, "times": how often the very same frame goes
//       out (default 1; more replays it, sealed bytes and all)}].
//   "recorderEndless": true: an acknowledged record goes back to the end of the list, so
//       "no_records" never comes.
//   "faults": [{"command", "argument", "occurrence" (1-based, counted over the whole run, new
//       sessions included, so 1 is the first key exchange only; 0 or none: every time),
//       "kind"}]: kinds "refuse" ("status", "error"), "withhold", "close", "wrongArgument"
//       ("argumentName"), "badStatus" ("status", or none to leave it out), "badTag",
//       "plainText", "repeat" (the answer sealed anew and sent twice), "reflect" (the
//       command's own frame sent back as it came, before the answer), "delay" (the command
//       handled and answered "after" ms later, unless the session has ended by then: a key
//       exchange answered late), and for the key exchange "badKey" ("value").
// Over a pty, a message in the clear during an encrypted session starts a new one: the host
// opened the port anew.
// A message beginning {"echo" comes back as it stands, in the clear, at any time: the
// baseline of the link benchmark.
class Simulator : public QObject
{
    Q_OBJECT
public:
    Simulator(const QJsonObject &scenario, const QByteArray &salt, const QString &transcriptPath);
    ~Simulator() override;

    bool listen(quint16 port);               // TCP on 127.0.0.1
    bool openSerial(const QString &path);    // one end of a pty pair
    quint16 port() const;

private:
    void onNewConnection();
    void onSocketReadyRead();
    void onSerialReadable();
    void onBytes(const QByteArray &bytes);
    void startSession();
    void endSession(bool closeLink);
    void handleMessage(const QByteArray &raw);
    // `delayed`: a command held back by a "delay" fault, now handled as if no fault applied.
    void handleCommand(const QJsonObject &command, bool encrypted, bool delayed = false);
    QJsonObject findFault(const QString &command, const QString &argument);
    void answer(const QJsonObject &response, const QJsonObject &fault);
    void sendEvent(const QString &argument, const QJsonValue &value);
    void sendEventLater(const QString &argument, const QJsonValue &value);
    // Seals (when asked) and writes one frame; returns the bytes that went out.
    QByteArray writeFrame(const QByteArray &plain, bool encrypt, bool breakTag = false);
    void writeRaw(const QByteArray &raw, const QByteArray &plain);
    void record(const char *direction, const QByteArray &raw, const QByteArray &plain);
    // The scenario's events timed from `from`; from the key exchange also the desk's own moves.
    void scheduleEvents(const QString &from);

    // Parameters with a behaviour of their own.
    QJsonObject answerGet(const QString &argument, bool *withheld);
    QJsonObject answerSet(const QString &argument, const QJsonValue &value);
    void startMove(int target, const QString &action);
    void moveStep();
    void stopMove();
    void setMotion(const QString &motion);
    QString positionOf(int height) const;
    QString offeredAction() const;
    int deskHeight() const;

    const QJsonObject m_scenario;
    const QByteArray m_salt;
    QFile m_transcript;
    QElapsedTimer m_clock;

    QTcpServer *m_server = nullptr;
    QTcpSocket *m_socket = nullptr;
    bool m_lookedAgain = false;              // a second client waits a moment for the first to go
    int m_serialFd = -1;
    QSocketNotifier *m_serialNotifier = nullptr;

    QByteArray m_buffer;                     // bytes of an unfinished incoming message
    QByteArray m_lastRaw;                    // the message being handled, as it came
    std::unique_ptr<SimCrypto> m_crypto;     // one key pair per session
    bool m_encrypted = false;
    int m_session = 0;                       // counts the sessions begun
    QJsonObject m_parameters;                // wire name -> value, kept across sessions
    QHash<QString, int> m_seen;              // "command argument" -> times received
    QJsonArray m_records;                    // recorder records not yet acknowledged
    QJsonObject m_dfu;                       // control, version, hash, offset
    QByteArray m_image;                      // firmware received
    QList<QTimer *> m_eventTimers;

    QTimer *m_moveTimer = nullptr;
    int m_moveTarget = 0;
    int m_moveDirection = 0;                 // +1 up, -1 down
    QString m_moveAction;
    bool m_reportChangesOnly = false;        // a write of the value held sends no event
    bool m_reportMotion = true;              // DeskMotion changes are sent as events
};

} // namespace sim
