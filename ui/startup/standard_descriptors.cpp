// Descriptors 0, 1 and 2 reopened on /dev/null where they are closed.
#include "ui/startup/standard_descriptors.h"

#include <cerrno>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace ui {

void OpenStandardDescriptors() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free descriptor, so this one, as those below it are open by now.
        const int null = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null != -1 && null != descriptor) {
            dup2(null, descriptor);
            close(null);
        }
    }
}

}  // namespace ui
