#pragma once

#include "codec/commandcodec.h"
#include "link/exchangeviews.h"
#include "link/linkstate.h"
#include "link/panellink.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <functional>

namespace kestrova {

// A call that the link runs itself instead of a payload codec (the login): it sends, reads the
// reply and switches the window.
struct LinkCall {
    CommandContext& block;
    LinkState& state;
    PanelLink& link;
    ExchangeWindow* window;
};
using LinkCallHandler = std::function<TError(LinkCall&)>;

// `LogIn`: one part of one command, read or written. Never shows a message.
class PanelCodec {
public:
    PanelCodec(LinkState& state, PanelLink& link, LinkData* data, ExchangeWindow* window);

    CommandTable& table() { return m_table; }
    // Gives `command` a call of its own (the login; tests): it replaces the table's codec.
    // `dataSets` get the same bookkeeping as a codec's.
    void setLinkCall(int command, LinkCallHandler handler, QStringList dataSets = {});
    void setWindow(ExchangeWindow* window) { m_window = window; }
    void setData(LinkData* data) { m_data = data; }
    LinkData* data() const { return m_data; }
    ExchangeWindow* window() const { return m_window; }

    TError LogIn(int Command, quint8 Part, bool RW);

    // Builds, without sending anything, every block that a write of `commandList` would send,
    // and returns the text of the first value an encoder refuses (codec::RefusedValue); empty
    // when the whole list can go out.
    QString refusedWrite(const QByteArray& commandList);
    // The same for a read of `commandList`: the text of the first precondition that refuses.
    QString refusedRead(const QByteArray& commandList);

private:
    TError runCodec(const CommandCodec& codec, CommandContext& context);
    template <class Call> TError inSection(const QStringList& dataSets, Call call);

    struct OwnCall {
        LinkCallHandler handler;
        QStringList dataSets;
    };
    TError runCollected(const CommandCodec& codec, CommandContext& context);
    bool replyCutShort(const CommandCodec& codec, CommandContext& context) const;

    LinkState& m_state;
    PanelLink& m_link;
    LinkData* m_data;
    ExchangeWindow* m_window;
    CommandTable m_table;
    std::array<OwnCall, 63> m_linkCalls;
};

// The login (command 0) and the live status (command 1), which belong to the link: the login
// is a call of its own, the status a gathering codec whose record goes to the link state and
// the window.
void registerLoginCall(PanelCodec& codec);
void registerStatusCodec(PanelCodec& codec, LinkState& state);

} // namespace kestrova
