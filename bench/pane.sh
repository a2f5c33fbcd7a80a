# Shared by bench/memory and bench/idle: the real program in a tmux pane of
# its own (a private tmux server, 80x25), keys typed with send-keys, the screen
# read back with capture-pane.
#
# Needs PANE_ROOT (a temporary folder the caller removes) and PANE_PROGRAM (the
# lumavers executable).

PANE_SOCKET=lumavers-bench-$$-$RANDOM

pane_tmux() { tmux -L "$PANE_SOCKET" -f /dev/null "$@"; }
# No status line, so a pane is the whole 80x25 window from the start.
pane_start_server() { pane_tmux start-server \; set -g exit-empty off \; set -g status off; }
pane_stop_server() { pane_tmux kill-server 2>/dev/null || true; }

# pane_start NAME FOLDER: the program started in FOLDER, in session NAME; sets
# PANE_PID to the program's process id.
pane_start() {
    local name=$1 folder=$2
    pane_tmux new-session -d -s "$name" -x 80 -y 25 \
        "cd $(printf %q "$folder") && echo \$\$ >.pid && TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 exec $(printf %q "$PANE_PROGRAM")"
    local tries=0
    until [ -s "$folder/.pid" ]; do
        ((++tries < 500)) || { echo "le programme n'a pas démarré" >&2; return 1; }
        sleep 0.01
    done
    PANE_PID=$(cat "$folder/.pid")
}

# pane_wait NAME TEXT [SECONDS]: waits until the screen shows TEXT.
pane_wait() {
    local name=$1 text=$2 limit=${3:-20}
    local deadline=$((SECONDS + limit))
    until pane_tmux capture-pane -p -t "=$name:" | grep -qF -- "$text"; do
        if ((SECONDS >= deadline)); then
            echo "« $text » n'est pas apparu ; l'écran :" >&2
            pane_tmux capture-pane -p -t "=$name:" >&2
            return 1
        fi
        sleep 0.02
    done
}

# pane_keys NAME KEY...: keys as tmux names them (Space, Enter) or literal text.
pane_keys() {
    local name=$1
    shift
    pane_tmux send-keys -t "=$name:" "$@"
}

# pane_status_field PID FIELD: a field of /proc/PID/status, in kB.
pane_status_field() {
    awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"
}

# pane_cpu_ticks PID: user + system time of the process, in clock ticks. The
# command name, in parentheses, may hold spaces: the fields count after it.
pane_cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}
