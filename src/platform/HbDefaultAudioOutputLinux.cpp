// SPDX-License-Identifier: MIT
#include "platform/HbDefaultAudioOutputLinux.h"

#include "core/HbLogger.h"

#include <QMetaObject>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

namespace {
const QString kCategory = QStringLiteral("platform.DefaultAudioOutput");

// A missing sound server is worth one line per process, not one per start.
bool g_serverReported = false;
} // namespace

// libpulse's callbacks, on its own thread with its loop locked: they only ask the server
// and post what they learn to the GUI thread.
struct PulseCallbacks
{
    static void contextState(pa_context *context, void *data)
    {
        auto *self = static_cast<HbDefaultAudioOutputLinux *>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_context_set_subscribe_callback(context, &PulseCallbacks::event, self);
            release(pa_context_subscribe(
                context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK), nullptr,
                nullptr));
            askDefault(context, self);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: {
            const QString reason = QString::fromUtf8(pa_strerror(pa_context_errno(context)));
            QMetaObject::invokeMethod(&self->m_guiThread, [self, reason] { self->onServerLost(reason); },
                                      Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
    }

    static void event(pa_context *context, pa_subscription_event_type_t type, uint32_t, void *data)
    {
        const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        // A new default is a server change; a sink that comes or goes may take the default with it.
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER || facility == PA_SUBSCRIPTION_EVENT_SINK)
            askDefault(context, static_cast<HbDefaultAudioOutputLinux *>(data));
    }

    static void serverInfo(pa_context *, const pa_server_info *info, void *data)
    {
        auto *self = static_cast<HbDefaultAudioOutputLinux *>(data);
        const QByteArray name = info && info->default_sink_name ? QByteArray(info->default_sink_name) : QByteArray();
        QMetaObject::invokeMethod(&self->m_guiThread, [self, name] { self->onDefaultSink(name); },
                                  Qt::QueuedConnection);
    }

    static void askDefault(pa_context *context, HbDefaultAudioOutputLinux *self)
    {
        release(pa_context_get_server_info(context, &PulseCallbacks::serverInfo, self));
    }

    static void release(pa_operation *operation)
    {
        if (operation)
            pa_operation_unref(operation);
    }
};

HbDefaultAudioOutputLinux::HbDefaultAudioOutputLinux() = default;

HbDefaultAudioOutputLinux::~HbDefaultAudioOutputLinux()
{
    stop();
}

void HbDefaultAudioOutputLinux::start(Handler handler)
{
    stop();
    m_handler = std::move(handler);
    m_loop = pa_threaded_mainloop_new();
    m_context = m_loop ? pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Quillmaren") : nullptr;
    if (!m_context) {
        onServerLost(QStringLiteral("out of memory"));
        return;
    }
    pa_context_set_state_callback(m_context, &PulseCallbacks::contextState, this);
    // Never start a server of our own: the session provides one, or there is no sound.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        onServerLost(QString::fromUtf8(pa_strerror(pa_context_errno(m_context))));
        return;
    }
    if (pa_threaded_mainloop_start(m_loop) < 0)
        onServerLost(QStringLiteral("the audio thread did not start"));
}

void HbDefaultAudioOutputLinux::stop()
{
    if (m_loop)
        pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_loop) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

void HbDefaultAudioOutputLinux::onDefaultSink(const QByteArray &name)
{
    if (name == m_deviceId)
        return;
    const bool firstAnswer = m_deviceId.isEmpty();
    m_deviceId = name;
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Default audio output => %1").arg(QString::fromUtf8(name)));
    // The first answer only tells where sounds already go.
    if (!firstAnswer && m_handler)
        m_handler();
}

void HbDefaultAudioOutputLinux::onServerLost(const QString &reason)
{
    if (!g_serverReported) {
        g_serverReported = true;
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("No audio server: sounds have no output (%1).").arg(reason));
    }
    stop();
}
