#!/usr/bin/python3
"""A loopback SMTP peer for the e-mail tests, built on aiosmtpd.

Prints "PORT <n>" on standard output once it listens, then serves until killed.
Every accepted message is stored in --outdir as msg-<n>.eml (the raw data as received) and
msg-<n>.txt (envelope, authentication and the decoded message, one "Key: value" per line, then a blank line and
the decoded body).
"""

import argparse
import asyncio
import email
import email.policy
import hmac
import os
import ssl
import sys
import time

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword, MISSING

ALL_MECHANISMS = ("PLAIN", "LOGIN", "CRAM-MD5")


class Recorder:
    def __init__(self, outdir, user, password):
        self.outdir = outdir
        self.user = user.encode()
        self.password = password.encode()
        self.count = 0

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        # Every login that reaches the server, so tests can tell that none was sent.
        with open(os.path.join(self.outdir, "logins.txt"), "a", encoding="utf-8") as f:
            f.write(f"{mechanism}\n")
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == self.user \
            and auth_data.password == self.password
        return AuthResult(success=ok, handled=False, auth_data=(mechanism, auth_data.login))

    async def auth_CRAM__MD5(self, server, args):
        challenge = f"<{os.getpid()}.{time.time_ns()}@localhost>".encode()
        response = await server.challenge_auth(challenge)
        if response is MISSING:
            return AuthResult(success=False)
        login, _, digest = response.rpartition(b" ")
        expected = hmac.new(self.password, challenge, "md5").hexdigest().encode()
        ok = login == self.user and hmac.compare_digest(digest, expected)
        return AuthResult(success=ok, handled=False, auth_data=("CRAM-MD5", login))

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.outdir, f"msg-{self.count}")
        raw = envelope.original_content or envelope.content
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        message = email.message_from_bytes(raw, policy=email.policy.default)
        mechanism, login = session.auth_data if session.authenticated else ("", b"")
        lines = [f"Mail-From: {envelope.mail_from}"]
        lines += [f"Rcpt-To: {r}" for r in envelope.rcpt_tos]
        lines.append(f"Auth: {mechanism} {login.decode(errors='replace')}".rstrip())
        lines.append(f"TLS: {session.ssl is not None or server.transport.get_extra_info('sslcontext') is not None}")
        for name in ("From", "Reply-To", "To", "Subject", "X-Priority", "Importance", "Content-Type"):
            for value in message.get_all(name, []):
                lines.append(f"{name}: {value}")
        if message.is_multipart():
            text = message.get_body(preferencelist=("plain",))
            body = text.get_content().replace("\r\n", "\n") if text else ""
            # Each attachment beside the record as msg-<n>-<file name>.
            for number, part in enumerate(message.iter_attachments(), 1):
                name = os.path.basename(part.get_filename() or f"part-{number}")
                lines.append(f"Attachment: {name} {part.get_content_type()}")
                with open(f"{base}-{name}", "wb") as f:
                    f.write(part.get_payload(decode=True))
        else:
            body = message.get_content().replace("\r\n", "\n")
        # Written last, so a reader never sees a half-written record once the .txt exists.
        tmp = base + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(lines) + "\n\n" + body)
        os.rename(tmp, base + ".txt")
        return "250 2.0.0 Message accepted"


def tls_context(cert, key):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


async def hang(reader, writer):
    # Accepts the connection and never greets: a mail server that hangs.
    await asyncio.sleep(3600)


async def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--outdir", required=True)
    parser.add_argument("--mode", choices=("plain", "starttls", "implicit", "hang"), default="plain")
    parser.add_argument("--require-starttls", action="store_true")
    parser.add_argument("--auth-without-tls", action="store_true",
                        help="offer AUTH on an unencrypted connection (a careless or hostile server)")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--mechanisms", default="PLAIN,LOGIN",
                        help="comma-separated AUTH mechanisms to offer (PLAIN, LOGIN, CRAM-MD5)")
    args = parser.parse_args()

    loop = asyncio.get_running_loop()
    if args.mode == "hang":
        server = await asyncio.start_server(hang, args.host, 0)
    else:
        recorder = Recorder(args.outdir, args.user, args.password)
        offered = {m.strip().upper() for m in args.mechanisms.split(",") if m.strip()}
        context = tls_context(args.cert, args.key) if args.mode != "plain" else None

        def factory():
            return SMTP(recorder, hostname="localhost", loop=loop, enable_SMTPUTF8=True,
                        tls_context=context if args.mode == "starttls" else None,
                        require_starttls=args.require_starttls,
                        auth_require_tls=args.mode != "implicit" and not args.auth_without_tls,
                        authenticator=recorder.authenticate,
                        auth_exclude_mechanism=[m for m in ALL_MECHANISMS if m not in offered])

        server = await loop.create_server(factory, args.host, 0,
                                          ssl=context if args.mode == "implicit" else None)
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
