# shellcheck shell=bash disable=SC2016 # the commands are expanded in the private machine
# Sourced by the package's tests: runs commands as root against this machine
# as the package would find it, without changing the machine itself.
#
# in_private_machine UNPACKED COMMANDS [ARG...]: runs the bash COMMANDS (with
# ARGs as $1...) in a mount namespace of their own, where this machine is
# seen but for
# - /var: an empty tmpfs holding the package's empty /var/games/falbrik, an
#   empty dpkg-statoverride list and /var/elsewhere, a folder outside the
#   tables' for links to lead to;
# - /etc: a copy, so that the postinst can add its account (adduser renames
#   files in /etc, so a file bound over /etc/passwd would not do);
# - /usr/lib/games/falbrik: the game and its score keeper from UNPACKED (the
#   unpacked .deb), on an overlay of /usr/lib, where dpkg-statoverride sets
#   the keeper's owner and mode as on the machine itself.
# $postinst and $postrm name the package's maintainer scripts, taken from
# UNPACKED/DEBIAN.
in_private_machine() {
  local unpacked=$1 commands=$2
  shift 2
  UNPACKED=$unpacked unshare --mount --propagation private -- bash -euo pipefail -c '
    mount -t tmpfs tmpfs /var
    mkdir -p /var/games/falbrik /var/lib/dpkg /var/elsewhere /var/etc /var/usr-lib/upper /var/usr-lib/work
    touch /var/lib/dpkg/statoverride
    cp -a /etc/. /var/etc
    mount --bind /var/etc /etc
    mount -t overlay overlay -o lowerdir=/usr/lib,upperdir=/var/usr-lib/upper,workdir=/var/usr-lib/work /usr/lib
    rm -rf /usr/lib/games/falbrik
    mkdir -p /usr/lib/games/falbrik
    cp -p "$UNPACKED/usr/lib/games/falbrik/falbrik" "$UNPACKED/usr/lib/games/falbrik/falbrik-scores" /usr/lib/games/falbrik/
    postinst=$UNPACKED/DEBIAN/postinst postrm=$UNPACKED/DEBIAN/postrm
    cd /var/games/falbrik
    '"$commands" bash "$@"
}
