#!/bin/sh
# Makes the PuTTY key fixtures with Debian's puttygen (package putty-tools),
# 1024 bits, with their OpenSSH public keys (for the loopback server's
# authorized keys) and one PEM key. Run it from this folder; commit what it
# writes. The passphrase of the encrypted keys is in passphrase.txt.
set -eu
printf 'correct horse' >passphrase.txt
empty=$(mktemp)
trap 'rm -f "$empty"' EXIT
for type in rsa dsa; do
    puttygen -q -t $type -b 1024 -C "$type test key" -o $type-plain.ppk -O private \
        --new-passphrase "$empty" --ppk-param version=2 --random-device /dev/urandom
    puttygen -q $type-plain.ppk -o $type-encrypted.ppk -O private -P --old-passphrase "$empty" \
        --new-passphrase passphrase.txt --ppk-param version=2
    puttygen -q $type-plain.ppk -o $type.pub -O public-openssh
done
puttygen -q rsa-plain.ppk -o rsa-version3.ppk -O private -P --old-passphrase "$empty" --new-passphrase "$empty" --ppk-param version=3
# Encrypted with exactly 512 bytes: a longer passphrase is cut to these.
printf '%0512d' 0 | tr 0 p >long-passphrase.txt
puttygen -q rsa-plain.ppk -o rsa-long-passphrase.ppk -O private -P --old-passphrase "$empty" \
    --new-passphrase long-passphrase.txt --ppk-param version=2
rm long-passphrase.txt
puttygen -q -t rsa -b 1024 -C "pem test key" -o pem-source.ppk -O private --new-passphrase "$empty" \
    --random-device /dev/urandom
puttygen -q pem-source.ppk -o rsa.pem -O private-openssh
puttygen -q pem-source.ppk -o pem.pub -O public-openssh
rm pem-source.ppk
