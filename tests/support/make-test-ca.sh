#!/bin/sh
# Makes a throw-away certificate authority and two server certificates signed by it in the folder $1:
#   ca.crt                    the authority the e-mail and download tests trust
#   localhost.crt/.key        for "localhost" and 127.0.0.1
#   other.crt/.key            for "mail.other.test" only (a host-name mismatch on loopback)
# Keys live only in that temporary folder; nothing secret is kept in the repository.
set -eu
out=$1
cd "$out"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout ca.key -out ca.crt -days 2 \
  -subj "/CN=Orvex Test CA" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
make_server() {
  name=$1 san=$2
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$name.key" -out "$name.csr" \
    -subj "/CN=$name" 2>/dev/null
  printf 'subjectAltName=%s\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n' "$san" > "$name.ext"
  openssl x509 -req -in "$name.csr" -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile "$name.ext" \
    -out "$name.crt" 2>/dev/null
}
make_server localhost "DNS:localhost,IP:127.0.0.1"
make_server other "DNS:mail.other.test"
