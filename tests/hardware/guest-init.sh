#!/bin/sh
# The rig guest's /init: brings up the drives, then runs the commands the host sends over the
# virtio port "rig", one line each, answering with their output and exit status.
export PATH=/bin:/sbin:/usr/bin:/usr/sbin
export HOME=/root LANG=C.UTF-8
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /tmp /root /mnt /run /dev/shm
mount -t tmpfs -o size=1500m tmp /tmp
mount -t tmpfs run /run

for m in $(cat /etc/rig-modules); do
    modprobe "$m" || echo "RIG-WARN cannot load $m" >/dev/console
done

# The host says how many optical drives it attached.
want=$(sed -n 's/.*rig\.drives=\([0-9]*\).*/\1/p' /proc/cmdline)
[ -n "$want" ] || want=1
i=0
while [ "$(ls /dev/sr* 2>/dev/null | wc -l)" -lt "$want" ] && [ $i -lt 600 ]; do
    sleep 0.1
    i=$((i + 1))
done

port=""
for p in /sys/class/virtio-ports/*; do
    [ "$(cat "$p/name" 2>/dev/null)" = rig ] && port=/dev/$(basename "$p")
done
if [ -z "$port" ]; then
    echo "RIG-FATAL no virtio port named rig" >/dev/console
    poweroff -f
fi

echo "RIG-READY $(ls /dev/sr* 2>/dev/null | tr '\n' ' ')" >/dev/console
exec 3<>"$port"
# Each request: "<id> <base64 of a shell command>"; each answer: the command's standard
# output and error in base64, then its exit status.
while read -r id b64 <&3; do
    [ "$id" = quit ] && break
    echo "$b64" | base64 -d >/tmp/rig-cmd
    sh /tmp/rig-cmd >/tmp/rig-out 2>/tmp/rig-err </dev/null
    rc=$?
    {
        echo "@@OUT $id"
        base64 /tmp/rig-out
        echo "@@ERR $id"
        base64 /tmp/rig-err
        echo "@@END $id $rc"
    } >&3
done
sync
poweroff -f
