/* Holds a device open for itself alone (O_EXCL), as another burning program does, until it is
   killed: the rig's stand-in for a second burner on the same drive. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: hold-device DEVICE\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY | O_NONBLOCK | O_EXCL);
    if (fd < 0) {
        fprintf(stderr, "hold-device: %s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    printf("holding %s\n", argv[1]);
    fflush(stdout);
    for (;;)
        pause();
}
